"""Assets that the hand-written splash scene and parked-car prefab draw with, shared with
the generated scenes: the ground, the road surface, two car colours and the primitive
meshes. Both scene generators add them, so the catalogue is whole whichever runs."""
from scene_json import add_entries


def add_assets(assets):
    add_entries(assets, "textures", {"Asphalt": {"path": "textures/asphalt.png", "width": 512, "height": 512}})
    add_entries(assets, "materials", {
        "Road": {"color": "#3a3a3c", "texture": "Asphalt"},
        "Grass": {"color": [0.29, 0.49, 0.22]},
        "CarRed": {"color": "#c0392b"},
        "CarWhite": {"color": "#f2f2f2"},
    })
    add_entries(assets, "meshes", {
        "Box": {"primitive": "box"},
        "Plane": {"primitive": "plane"},
        "Wheel": {"primitive": "wheel"},
    })
    return assets
