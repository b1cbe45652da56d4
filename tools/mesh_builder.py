"""Flat-shaded low-poly meshes built from polygons, written as the renderer's mesh files:

    {"positions": [...], "normals": [...], "uvs": [...], "subMeshes": [[...], ...]}

Every polygon gets vertices of its own with its face normal, so faces read as facets. The
renderer lights a face seen from behind as its front, so the winding does not matter.
"""
import json
import math
import os

from scene_json import note_written


def _sub(a, b):
    return [a[0] - b[0], a[1] - b[1], a[2] - b[2]]


def _normal(points):
    """Newell's normal: right for any flat polygon, convex or not."""
    n = [0.0, 0.0, 0.0]
    for i, p in enumerate(points):
        q = points[(i + 1) % len(points)]
        n[0] += (p[1] - q[1]) * (p[2] + q[2])
        n[1] += (p[2] - q[2]) * (p[0] + q[0])
        n[2] += (p[0] - q[0]) * (p[1] + q[1])
    length = math.sqrt(sum(c * c for c in n)) or 1.0
    return [c / length for c in n]


class MeshBuilder:
    def __init__(self, slots):
        self.positions, self.normals, self.uvs = [], [], []
        self.sub_meshes = [[] for _ in range(slots)]
        self.uv_scale = 1.0  # metres a texture spans

    def poly(self, points, slot):
        """A flat convex polygon; its uvs come from the plane it faces most."""
        if slot is None:
            return
        normal = _normal(points)
        axis = max(range(3), key=lambda a: abs(normal[a]))
        u_axis, v_axis = {0: (2, 1), 1: (0, 2), 2: (0, 1)}[axis]
        base = len(self.positions) // 3
        for p in points:
            self.positions += p
            self.normals += normal
            self.uvs += [p[u_axis] / self.uv_scale, p[v_axis] / self.uv_scale]
        for i in range(1, len(points) - 1):
            self.sub_meshes[slot] += [base, base + i, base + i + 1]

    def quad_strip(self, ring_a, ring_b, slots):
        """Faces between two rings of the same length; slots[i] for the face from point i."""
        n = len(ring_a)
        for i in range(n):
            j = (i + 1) % n
            self.poly([ring_a[i], ring_a[j], ring_b[j], ring_b[i]], slots[i])

    def box(self, centre, size, slot):
        cx, cy, cz = centre
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        c = [[cx + sx * hx, cy + sy * hy, cz + sz * hz] for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
        for face in ([0, 1, 3, 2], [4, 5, 7, 6], [0, 1, 5, 4], [2, 3, 7, 6], [0, 2, 6, 4], [1, 3, 7, 5]):
            self.poly([c[i] for i in face], slot)

    def disc_ring(self, x, inner, outer, segments, slot, centre=(0.0, 0.0), phase=0.0):
        """A flat ring (a disc when inner is 0) facing along X, round the centre (y, z)."""
        for i in range(segments):
            a0 = phase + 2 * math.pi * i / segments
            a1 = phase + 2 * math.pi * (i + 1) / segments
            outer_pts = [[x, centre[0] + outer * math.sin(a), centre[1] + outer * math.cos(a)] for a in (a0, a1)]
            if inner > 0:
                inner_pts = [[x, centre[0] + inner * math.sin(a), centre[1] + inner * math.cos(a)] for a in (a1, a0)]
                self.poly(outer_pts + inner_pts, slot)
            else:
                self.poly(outer_pts + [[x, centre[0], centre[1]]], slot)

    def tube(self, x0, x1, radius, segments, slot):
        """A band round the X axis from x0 to x1."""
        for i in range(segments):
            a0 = 2 * math.pi * i / segments
            a1 = 2 * math.pi * (i + 1) / segments
            pts = [[x, radius * math.sin(a), radius * math.cos(a)] for x, a in ((x0, a0), (x0, a1), (x1, a1), (x1, a0))]
            self.poly(pts, slot)

    def scaled(self, scale, offset):
        """The mesh with every position p turned into (p - offset) / scale, and the normals
        turned so that the renderer's scale by `scale` brings them back."""
        out = MeshBuilder(len(self.sub_meshes))
        for i in range(0, len(self.positions), 3):
            out.positions += [(self.positions[i + a] - offset[a]) / scale[a] for a in range(3)]
            n = [self.normals[i + a] * scale[a] for a in range(3)]
            length = math.sqrt(sum(c * c for c in n)) or 1.0
            out.normals += [c / length for c in n]
        out.uvs = list(self.uvs)
        out.sub_meshes = [list(s) for s in self.sub_meshes]
        return out

    def triangles(self):
        return sum(len(s) for s in self.sub_meshes) // 3

    def write(self, path):
        r = lambda values, digits: [round(v, digits) + 0.0 for v in values]
        document = {"positions": r(self.positions, 4), "normals": r(self.normals, 3), "uvs": r(self.uvs, 3),
                    "subMeshes": self.sub_meshes}
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(json.dumps(document, separators=(",", ":")) + "\n")
        note_written(path)
