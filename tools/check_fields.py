#!/usr/bin/env python3
"""Checks that every field of a recorded state record is either walked by
its visitFields() (and so dumped, compared and read back from a scene) or
named in the comment above that visitFields() after "Not recorded:", each
name in backticks. A field added to a record and forgotten in its list
would otherwise drop silently out of the dump and the scenes.

    tools/check_fields.py [SOURCE_ROOT]
"""
import glob
import os
import re
import sys

VISIT = re.compile(r"^template <typename V>\nvoid visitFields\(const (\w+)& (\w+), V& v\) \{", re.M)


def block(text, start):
    """The text from `start` (just after an opening brace) to its closing
    brace."""
    depth, at = 1, start
    while depth:
        depth += {"{": 1, "}": -1}.get(text[at], 0)
        at += 1
    return text[start:at - 1]


def members(body):
    """The data members declared at the top level of a struct's body."""
    body = re.sub(r"//[^\n]*", "", body)
    names, depth, declaration = [], 0, ""
    for ch in body:
        if ch == "{":
            depth += 1
        elif ch == "}":
            depth -= 1
        elif depth == 0 and ch == ";":
            head = re.split(r"=|\{", declaration.strip())[0].strip()
            declaration = ""
            if not head or "(" in head or "operator" in head or head.startswith(
                    ("using ", "static ", "enum ", "friend ", "struct ")):
                continue
            found = re.search(r"(\w+)\s*(\[[^\]]*\])?$", head)
            if found:
                names.append(found.group(1))
        elif depth == 0:
            declaration += ch
    return names


def comment_above(text, at):
    """The // comment lines just above position `at`."""
    lines = text[:at].rstrip("\n").split("\n")
    comment = []
    while lines and lines[-1].lstrip().startswith("//"):
        comment.insert(0, lines.pop().lstrip()[2:].strip())
    return " ".join(comment)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    problems, records = [], 0
    for path in sorted(glob.glob(os.path.join(root, "src", "**", "*.h"), recursive=True)):
        text = open(path, encoding="utf-8").read()
        where = os.path.relpath(path, root)
        for visit in VISIT.finditer(text):
            record, var = visit.group(1), visit.group(2)
            records += 1
            walked = set(re.findall(r"\b" + var + r"\.(\w+)", block(text, visit.end())))
            comment = comment_above(text, visit.start())
            listed = comment.split("Not recorded:", 1)
            unrecorded = set(re.findall(r"`(\w+)`", listed[1])) if len(listed) == 2 else set()
            declared = re.search(r"^struct " + record + r" \{", text, re.M)
            if not declared:
                problems.append(f"{where}: visitFields({record}) but no struct {record} in the file")
                continue
            fields = members(block(text, declared.end()))
            for field in fields:
                if field not in walked and field not in unrecorded:
                    problems.append(f"{where}: {record}::{field} is neither walked by visitFields "
                                    f"nor named after \"Not recorded:\" above it")
            for field in sorted(unrecorded):
                if field not in fields:
                    problems.append(f"{where}: {record} has no field {field}, named as not recorded")
                elif field in walked:
                    problems.append(f"{where}: {record}::{field} is walked but named as not recorded")
    for problem in problems:
        print(problem)
    if not records:
        print("check_fields.py: no visitFields() found")
        return 1
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
