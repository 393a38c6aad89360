#!/usr/bin/env python3
"""Writes docs/cheatsheet.md: every public call of the engine, one line each (its
signature and the first words of its comment), by header and by the header's @name
groups, read from engine/include/korvex/*.h. Run it after adding a call.

Usage: scripts/make-cheatsheet.py [--check]
  --check  write nothing; fail when docs/cheatsheet.md differs from what would be written
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
HEADERS = ROOT / "engine" / "include" / "korvex"
OUTPUT = ROOT / "docs" / "cheatsheet.md"
LONGEST_NOTE = 110  # characters of a call's note before it is cut at a clause
SHORTEST_LEAD_IN = 16  # characters before a colon that may stand as a note alone


def header_order():
    """The headers in the order korvex.h includes them, then any it does not include."""
    included = re.findall(r"#include <korvex/(\w+\.h)>", (HEADERS / "korvex.h").read_text(encoding="utf-8"))
    others = sorted(p.name for p in HEADERS.glob("*.h") if p.name not in included and p.name != "korvex.h")
    return [name for name in included + others if (HEADERS / name).exists()]


def comment_text(line):
    return line.strip()[3:].strip()


def plain(text):
    """Doxygen markup taken out of a comment's words."""
    text = re.sub(r"[@\\](?:ref|c|p|a|e)\s+", "", text)
    text = text.replace("\\<", "<").replace("\\>", ">").replace("\\\\", "\\")
    return re.sub(r"\s+", " ", text).strip()


def first_sentence(paragraph):
    """Up to the first full stop or semicolon that ends a sentence (not one of "0 .. 9"),
    a long one cut at its first colon (unless that leaves a mere lead-in such as "In
    pulled mode") or else at its last comma or bracket that fits."""
    match = re.match(r"(.+?[^.\s][.;])(\s+[A-Z(`\"]|$)", paragraph)
    sentence = (match.group(1) if match else paragraph).rstrip(".;")
    if len(sentence) > LONGEST_NOTE:
        colon = sentence.find(": ", 0, LONGEST_NOTE)
        cut = colon if colon >= SHORTEST_LEAD_IN else max(sentence.rfind(", ", 0, LONGEST_NOTE), sentence.rfind(" (", 0, LONGEST_NOTE))
        if cut > 0:
            sentence = sentence[:cut]
    return sentence


def note(comment):
    """The first sentence of a comment's description; without one, of its @return."""
    description, returns = [], []
    target = description
    for line in comment:
        if line.startswith(("@param", "@tparam")):
            target = []
        elif line.startswith("@return"):
            target = returns
            target.append(line[len("@return"):])
        elif not line:
            if target is description and description:
                target = []
        else:
            target.append(line)
    words = plain(" ".join(description)) or plain(" ".join(returns))
    return first_sentence(words)


def signature(declaration):
    declaration = re.sub(r"__attribute__\s*\(\((?:[^()]|\([^()]*\))*\)\)", "", declaration)
    declaration = re.sub(r"\[\[\w+\]\]\s*", "", declaration)
    return re.sub(r"\s+", " ", declaration).replace("( ", "(").replace(" )", ")").strip().rstrip(";").strip()


def parse(path):
    """(file brief, [(group, [(signature, note)])]) of one header."""
    brief, groups = "", []
    group, comment, statement, body_depth = None, [], "", 0
    for raw in path.read_text(encoding="utf-8").splitlines():
        line = raw.strip()
        if line.startswith("///"):
            text = comment_text(line)
            if text.startswith("@brief") and not brief:
                brief = plain(text[len("@brief"):])
            elif text.startswith("@name"):
                group = plain(text[len("@name"):])
                comment = []
            elif text == "@}":
                group, comment = None, []
            elif text == "@{":
                comment = []  # what came since @name described the group
            elif text != "@file":
                comment.append(text)
            continue
        if body_depth > 0:  # inside an inline function's body
            body_depth += line.count("{") - line.count("}")
            continue
        declaration_start = re.match(r"(\[\[\w+\]\]\s*)*[\w:<>,\s*&]+\s[\w:*&]*\w+\s*\(", line)
        if statement or declaration_start and not line.startswith(
                ("constexpr", "using", "struct", "enum", "class", "#", "return", "typedef")):
            statement += " " + line
            if "{" in statement:  # an inline definition: its head is the signature
                head, _, rest = statement.partition("{")
                body_depth = 1 + rest.count("{") - rest.count("}")
                statement = head + ";"
            if statement.rstrip().endswith(";"):
                if not groups or groups[-1][0] != group:
                    groups.append((group, []))
                groups[-1][1].append((signature(statement), note(comment)))
                statement, comment = "", []
            continue
        if line and not line.startswith("//"):
            comment = []
    return brief, groups


def render():
    out = ["# Cheat sheet", "",
           "Every public call of the engine, one line each, by header and by group: the",
           "signature and the first words of its comment. The headers (and the API reference",
           "made from them) say the rest: parameters, units, ranges and what a failure returns.",
           "`#include <korvex/korvex.h>` brings in every header below.", "",
           "This page is made by `scripts/make-cheatsheet.py` from `engine/include/korvex/*.h`;",
           "run it after changing a header (the test `docs.cheatsheet` fails while it is out",
           "of date).", ""]
    for name in header_order():
        brief, groups = parse(HEADERS / name)
        if not groups:
            continue
        out += [f"## <korvex/{name}>", ""]
        if brief:
            out += [brief, ""]
        for group, calls in groups:
            out += [f"### {group or 'Other calls'}", ""]
            out += [f"- `{call}` - {words}" if words else f"- `{call}`" for call, words in calls]
            out.append("")
    return "\n".join(out).rstrip("\n") + "\n"


def main():
    text = render()
    if sys.argv[1:] == ["--check"]:
        current = OUTPUT.read_text(encoding="utf-8") if OUTPUT.exists() else ""
        if current != text:
            sys.exit(f"{OUTPUT.relative_to(ROOT)} is out of date: run scripts/make-cheatsheet.py")
        print(f"{OUTPUT.relative_to(ROOT)} is up to date")
    elif sys.argv[1:]:
        sys.exit(__doc__)
    else:
        OUTPUT.write_text(text, encoding="utf-8")
        print(f"wrote {OUTPUT.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
