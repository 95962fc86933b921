#!/usr/bin/env python3
"""Writes an apt sources file of deb-src lines for the suites the machine's own deb lines use.

The machine's apt configuration is only read: the file written goes to the build tree and is
handed to apt with -o Dir::Etc::SourceList, so the game's source packages come from the same
archive and suites as its binary packages.
"""
import glob
import sys


def deb822_stanzas(text):
    stanza = {}
    key = None
    for line in text.splitlines():
        if line.startswith("#"):
            continue
        if not line.strip():
            if stanza:
                yield stanza
            stanza, key = {}, None
            continue
        if line[0] in " \t" and key:
            stanza[key] += " " + line.strip()
            continue
        key, _, value = line.partition(":")
        key = key.strip().lower()
        stanza[key] = value.strip()
    if stanza:
        yield stanza


def one_line_entries(text):
    for line in text.splitlines():
        line = line.split("#", 1)[0].strip()
        if line.startswith("deb "):
            yield line[len("deb "):]


def main(out_path):
    lines = []
    for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
        with open(path, encoding="utf-8") as f:
            for s in deb822_stanzas(f.read()):
                if "deb" not in s.get("types", "").split():
                    continue
                if s.get("enabled", "yes").lower() == "no":
                    continue
                signed = s.get("signed-by", "")
                opts = f"[signed-by={signed}] " if signed.startswith("/") else ""
                for uri in s.get("uris", "").split():
                    for suite in s.get("suites", "").split():
                        lines.append((opts, uri, f"{suite} {s.get('components', '')}"))
    paths = ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list"))
    for path in paths:
        try:
            with open(path, encoding="utf-8") as f:
                for e in one_line_entries(f.read()):
                    opts = ""
                    if e.startswith("["):
                        opts, _, e = e.partition("]")
                        opts += "] "
                    uri, _, rest = e.strip().partition(" ")
                    lines.append((opts, uri, rest))
        except FileNotFoundError:
            pass
    # Only Debian's own archive carries the libraries' sources.
    lines = [f"deb-src {o}{u} {r}" for o, u, r in lines if "debian" in u]
    if not lines:
        sys.exit("deb_src.py: the machine's apt sources name no Debian archive")
    with open(out_path, "w", encoding="utf-8") as f:
        f.write("\n".join(dict.fromkeys(lines)) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
