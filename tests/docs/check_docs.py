#!/usr/bin/env python3
"""Checks what a newcomer follows first: every relative link of the README,
ARCHITECTURE.md and docs/ leads somewhere, and every pocket command the README
shows is one that `pocket --help` lists.

check_docs.py links SOURCE_DIR
check_docs.py commands SOURCE_DIR POCKET
"""
import pathlib
import re
import subprocess
import sys

LINK = re.compile(r"\[[^\]]*\]\(([^)\s]+)\)")


def documents(root):
    yield root / "README.md"
    yield root / "ARCHITECTURE.md"
    yield from sorted((root / "docs").rglob("*.md"))


def check_links(root):
    broken = []
    for doc in documents(root):
        text = re.sub(r"```.*?```", "", doc.read_text(), flags=re.S)
        for target in LINK.findall(text):
            if re.match(r"[a-z]+:", target) or target.startswith("#"):
                continue
            path = (doc.parent / target.split("#")[0]).resolve()
            if not path.exists():
                broken.append(f"{doc.relative_to(root)}: {target}")
    return broken


def subcommands(pocket, *words):
    help_text = subprocess.run([pocket, *words, "--help"], capture_output=True, text=True).stdout
    listed = help_text.split("Subcommands:", 1)[1] if "Subcommands:" in help_text else ""
    return {line.split()[0] for line in listed.splitlines() if line.startswith("  ") and line.split()}


def readme_commands(readme):
    """(command, subcommands) pairs: the table's first column and the `pocket X` lines."""
    shown = []
    for cell in re.findall(r"^\| (`[^|]*(?:\\\|[^|]*)*)\|", readme, flags=re.M):
        for part in re.findall(r"`([^`]+)`", cell):
            words = part.split()
            if words and re.fullmatch(r"[a-z]+", words[0]):
                subs = words[1].split("|") if len(words) > 1 and re.fullmatch(r"[a-z|\\]+", words[1]) else []
                shown.append((words[0], [s.strip("\\") for s in subs if s.strip("\\")]))
    for words in re.findall(r"\bpocket ((?:[a-z]+ ?){1,2})", readme):
        words = words.split()
        shown.append((words[0], words[1:2]))
    return shown


def check_commands(root, pocket):
    readme = (root / "README.md").read_text()
    top = subcommands(pocket)
    missing = []
    for command, subs in readme_commands(readme):
        if command not in top:
            missing.append(f"pocket {command}")
            continue
        listed = subcommands(pocket, command)
        missing += [f"pocket {command} {s}" for s in subs if listed and s not in listed]
    return sorted(set(missing))


def main():
    root = pathlib.Path(sys.argv[2])
    if sys.argv[1] == "links":
        faults = check_links(root)
        what = "links that lead nowhere"
    else:
        faults = check_commands(root, sys.argv[3])
        what = "commands the README shows that pocket --help does not list"
    if faults:
        print(f"{what}:\n  " + "\n  ".join(faults))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
