"""The garage's car body styles, read by the garage generator, the car models and the
parking bays (which are sized to the smallest footprint)."""

# Body proportions (width, height, length) and cabin (height, length, offset back), m.
BODY_STYLES = [
    ("sedan", [1.75, 0.62, 4.4], [0.5, 2.1, -0.2]),
    ("hatchback", [1.7, 0.66, 3.9], [0.55, 2.0, -0.6]),
    ("suv", [1.9, 0.9, 4.6], [0.6, 2.8, -0.5]),
    ("pickup", [1.85, 0.8, 5.0], [0.6, 1.5, 0.8]),
    ("coupe", [1.8, 0.55, 4.3], [0.42, 1.7, -0.3]),
    ("van", [1.9, 1.0, 4.8], [0.7, 3.4, -0.3]),
    ("wagon", [1.75, 0.64, 4.6], [0.52, 2.8, -0.7]),
    ("compact", [1.6, 0.6, 3.5], [0.52, 1.8, -0.4]),
]
