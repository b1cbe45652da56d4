#!/usr/bin/env python3
"""Writes the driving scenes: the two cities and the other driving layouts.

    python3 tools/gen_city_scenes.py [CONTENT_DIR]

Each scene is put together from one layout (tools/city_layout.py: ground, roads, buildings,
spawn points) and then handed, in this order, to the modules that add their part:

    city_cameras      chase rig, look area, change-camera button, trackside camera
    city_driving_hud  drift, damage and fuel displays and their components
    city_air_suspension  the air suspension's button and panel (free-drive layouts)
    city_drive_controls  steering, pedals, handbrake and the speedometer
    city_traffic      traffic spawner and traffic-light groups
    city_music        the music player, radio or reduced player and their panels
    city_flow         the set-up manager, pause menu and loading screen (drawn on top)
    city_journey      the aspect lock on every camera the layout shows through
    parking_levels    the level layout's levels, their manager, displays and panels
    adverts           the advert components, their offers, the refuel controls, the waiting overlay
    city_menu_order   the menus that open over the whole screen, drawn over every control
    scene_looks       the day sky
    icons             icons on the driving controls (tools/gen_garage_scene.py writes the files)
    persian_labels    every label of the layout modules in Persian, shaped for display

Every module has add_to_scene(scene, layout) and returns the scene; add_assets(assets) where
it has assets of its own. Edit these files, not their output.
"""
import os
import sys

from scene_json import content_folder, write, write_assets, write_manifest

import adverts
import base_assets
import city_air_suspension
import city_cameras
import city_drive_controls
import city_driving_hud
import city_flow
import city_journey
import city_layout
import city_menu_order
import city_music
import city_sharing
import city_traffic
import icons
import parking_levels
import persian_labels
import scene_looks

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MODULES = [city_cameras, city_driving_hud, city_drive_controls, city_air_suspension, city_sharing, city_traffic, city_music,
           city_flow, city_journey, parking_levels, adverts, city_menu_order, scene_looks, icons, persian_labels]


def driving_scene(layout):
    scene = city_layout.scene(layout)
    for module in MODULES:
        scene = module.add_to_scene(scene, layout)
    return scene


def main():
    content = content_folder(ROOT)
    assets = {}
    for layout in city_layout.LAYOUTS:
        write(os.path.join(content, "scenes", layout["file"]), driving_scene(layout))
    for module in [base_assets, city_layout] + MODULES:
        if hasattr(module, "add_assets"):
            assets = module.add_assets(assets)
    if assets:
        write_assets(os.path.join(content, "assets.json"), assets)
    write_manifest(content, "tools/gen_city_scenes.py")
    return 0


if __name__ == "__main__":
    sys.exit(main())
