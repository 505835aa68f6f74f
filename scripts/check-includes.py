#!/usr/bin/env python3
"""Fails on an #include that climbs: a module file includes its own folder and the folders below it, never one
above. The floors are the rows of the README's Layout table that say what they may include, bottom first."""
import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)

# Climbing includes allowed anyway: (including file, included file): reason.
EXCEPTIONS = {
    # The kit's simulated backend is the simulated host's side of the kit: it reaches into sim/ by design.
    ("kit/sim/*", "sim/*"): "the kit's simulated backend stands on the simulated host",
    ("kit/sim/*", "sim/*/*"): "and on its areas (the software device)",
}


def floors():
    """The module's floors in the README's Layout table, bottom first: every row with a `may include` cell."""
    order, in_table = [], False
    for line in (ROOT / "README.md").read_text().splitlines():
        if line.startswith("## "):
            in_table = line.strip() == "## Layout"
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if in_table and len(cells) == 3 and cells[0].startswith("`") and cells[2] not in ("", "may include"):
            order.append(cells[0].strip("`").rstrip("/"))
    return order


def allowed(source, target):
    for (src, dst), _ in EXCEPTIONS.items():
        if pathlib.PurePath(source).match(src) and pathlib.PurePath(target).match(dst):
            return True
    return False


def main():
    order = floors()
    if len(order) < 3 or "kit" not in order or "plugin" not in order:
        print(f"check-includes: no floors found in README.md's Layout table ({order})")
        return 2
    floor = {name: i for i, name in enumerate(order)}
    climbs = []
    for folder in order:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp", ".c", ".inl"):
                continue
            source = path.relative_to(ROOT).as_posix()
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                m = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
                if not m:
                    continue
                target = m.group(1)
                top = target.split("/")[0]
                if top == "sim" and not allowed(source, target):
                    climbs.append(f"{source}:{number}: includes {target}: the module never sees the simulated host")
                elif top in floor and floor[top] > floor[folder] and not allowed(source, target):
                    climbs.append(f"{source}:{number}: includes {target}: {top}/ is above {folder}/")
    for climb in climbs:
        print(climb)
    print(f"check-includes: {len(climbs)} climbing includes; floors bottom first: {' < '.join(order)}")
    return 1 if climbs else 0


if __name__ == "__main__":
    sys.exit(main())
