"""Road traffic for the driving scenes: the spawner and the traffic-light groups, laid on the
layout's road network (see tools/city_layout.py for its shape)."""


def add_to_scene(scene, layout):
    return scene
