"""The driving layouts besides the two cities: the city run by Torvel2GamePlaymanager and the
level and free-roam layouts run by GameplayManager. Each is a layout dict as described in
tools/city_layout.py, added to its LAYOUTS."""

LAYOUTS = []
