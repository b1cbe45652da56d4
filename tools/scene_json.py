"""Building blocks shared by the scene generators: widgets with their placement in reference
pixels, persistent calls, and the JSON layout the content files are written in."""
import json
import os
import sys

MIDDLE_CENTER = 4  # Text.Alignment


def ui(rect, **fields):
    """A widget's fields with its placement in reference pixels; None fills the parent."""
    if rect is None:
        fields["rect"] = {"stretch": True}
        return fields
    anchor, position, size = rect
    fields["rect"] = {"anchor": anchor, "position": position, "size": size}
    return fields


def image(rect, color="#2c3e50", **extra):
    return {"type": "Image", "fields": ui(rect, color=color, **extra)}


def text(value, rect=None, size=36, color="#ffffff"):
    # Labels let taps through to the control under them.
    fields = {"text": value, "fontSize": size, "alignment": MIDDLE_CENTER, "color": color, "raycastTarget": False}
    if rect is None:
        fields["rect"] = {"stretch": True}
    else:
        fields = ui(rect, **fields)
    return {"type": "Text", "fields": fields}


def call(target, method, argument=None):
    entry = {"target": target, "method": method}
    if argument is not None:
        entry["argument"] = argument
    return entry


def button(oid, name, rect, calls, label=None, color="#34495e", children=(), active=True):
    obj = {
        "id": oid,
        "name": name,
        "components": [
            image(rect, color),
            {"type": "Button", "fields": {"targetGraphic": "@%s#Image" % oid, "onClick": {"calls": calls}}},
        ],
    }
    kids = list(children)
    if label is not None:
        kids.insert(0, {"name": "Label", "components": [text(label, size=32)]})
    if kids:
        obj["children"] = kids
    if not active:
        obj["active"] = False
    return obj


def toggle(oid, name, rect):
    return {
        "id": oid,
        "name": name,
        "components": [image(rect, "#7f8c8d"), {"type": "Toggle", "fields": {"targetGraphic": "@%s#Image" % oid, "isOn": False}}],
        "children": [{"name": "Label", "components": [text("drift", size=24)]}],
    }


def compact(value, indent=0, width=110):
    """JSON with short containers on one line and long ones broken up."""
    one_line = json.dumps(value, ensure_ascii=False)
    if len(one_line) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return one_line
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + compact(v, indent + 2, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k, ensure_ascii=False) + ": " + compact(v, indent + 2, width)
             for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


# Every file this run of a generator wrote, for the list of generated files.
_written = []


def note_written(path):
    _written.append(os.path.abspath(path))


def write(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(compact(value) + "\n")
    note_written(path)


def add_entries(assets, kind, entries):
    """Adds entries of one kind to the assets a generator is putting together. An entry
    that another module already made gets the new fields added to it; a field given a
    different value stops the run, so one module never silently undoes another's entry."""
    existing = assets.setdefault(kind, {})
    for name, entry in entries.items():
        made = existing.setdefault(name, {})
        for field, value in entry.items():
            if field in made and made[field] != value:
                raise ValueError("assets %s %r: %s is %r here and %r elsewhere" % (kind, name, field, value, made[field]))
            made[field] = value
    return assets


def write_assets(path, additions):
    """Merges a generator's assets into the catalogue, one entry a line. Each entry of this
    generator replaces its earlier version; every other entry stays as it is. Kinds and
    names are sorted, so the file is the same whichever generator ran last."""
    catalogue = {}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as source:
            catalogue = json.load(source)
    for kind, entries in additions.items():
        catalogue.setdefault(kind, {}).update(entries)
    kinds = []
    for kind in sorted(catalogue):
        entries = catalogue[kind]
        lines = ["    %s: %s" % (json.dumps(name), json.dumps(entries[name], ensure_ascii=False)) for name in sorted(entries)]
        kinds.append("  %s: {\n%s\n  }" % (json.dumps(kind), ",\n".join(lines)))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write("{\n" + ",\n".join(kinds) + "\n}\n")
    note_written(path)


MANIFEST = "generated.txt"
MANIFEST_HEAD = """# Written by the generators under tools/: change the generator and run it, never these files.
# The content freshness test runs every generator into a temporary folder and compares.
"""


def write_manifest(content, generator):
    """Lists, in content/generated.txt, the files this run wrote, against `generator`
    (its path from the project root); the other generators' lines stay."""
    path = os.path.join(content, MANIFEST)
    owners = {}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as source:
            for line in source:
                if line.startswith("#") or not line.strip():
                    continue
                name, *makers = line.split()
                owners[name] = set(makers) - {generator}
    for written in _written:
        owners.setdefault(os.path.relpath(written, content).replace(os.sep, "/"), set()).add(generator)
    with open(path, "w", encoding="utf-8") as out:
        out.write(MANIFEST_HEAD)
        for name in sorted(owners):
            if owners[name]:
                out.write("%s %s\n" % (name, " ".join(sorted(owners[name]))))


def content_folder(root):
    """The content folder a generator writes: its first argument, else the project's."""
    return sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content")


def find_object(objects, oid):
    """The object with this id anywhere in the tree; KeyError when there is none."""
    for obj in objects:
        if obj.get("id") == oid:
            return obj
        try:
            return find_object(obj.get("children", []), oid)
        except KeyError:
            pass
    raise KeyError(oid)


def component(obj, type_name):
    """The first component of this type on the object; KeyError when there is none."""
    for entry in obj.get("components", []):
        if entry["type"] == type_name:
            return entry
    raise KeyError("%s#%s" % (obj.get("id", obj.get("name")), type_name))


if __name__ == "__main__":
    # For generators that are not Python: scene_json.py CONTENT_DIR GENERATOR FILE...
    for written in sys.argv[3:]:
        note_written(written)
    write_manifest(sys.argv[1], sys.argv[2])
