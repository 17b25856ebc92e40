#!/usr/bin/env python3
"""Makes the page one HTML file with its style sheet, its scripts and the core inline.

inline_page.py FOLDER OUTPUT: reads the page's parts as built in FOLDER (index.html, page.css,
wasm_start.js, page.js and prismonth-core.wasm) and writes OUTPUT, with a Content-Security-Policy
that allows exactly those inline scripts and style sheet by their hashes. The page asks for
nothing: one file starts sooner than several, since a fresh page pays for every request it waits
on, and it works the same from a server and opened straight from disk.

The wasm is in hex in a data block that wasm_start.js reads: hex, which keeps each byte whole,
compresses almost as well as the wasm itself, base64 a sixth worse.
"""

import base64
import hashlib
import pathlib
import re
import sys


def csp_hash(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii") + "'"


def replace_once(html, pattern, replacement):
    result, count = re.subn(pattern, lambda _: replacement, html)
    if count != 1:
        sys.exit(f"inline_page.py: expected one match of {pattern!r} in index.html, found {count}")
    return result


def inline_text(folder, name):
    text = (folder / name).read_text(encoding="utf-8")
    if re.search(r"</(script|style)", text, re.IGNORECASE):
        sys.exit(f"inline_page.py: {name} holds a closing tag and cannot stand inline")
    return text


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: inline_page.py FOLDER OUTPUT")
    folder = pathlib.Path(sys.argv[1])
    html = (folder / "index.html").read_text(encoding="utf-8")
    style = inline_text(folder, "page.css")
    scripts = {name: inline_text(folder, name) for name in ("wasm_start.js", "page.js")}

    hashes = " ".join(csp_hash(text) for text in scripts.values())
    policy = (f"default-src 'none'; script-src {hashes} 'wasm-unsafe-eval'; style-src {csp_hash(style)}; "
              f"img-src data:; base-uri 'none'; form-action 'none'")
    html = replace_once(html, r'(?<=http-equiv="Content-Security-Policy" content=")[^"]*', policy)
    html = replace_once(html, r'<link rel="stylesheet" href="page.css">', f"<style>{style}</style>")
    # The data block before the script that reads it.
    wasm = (folder / "prismonth-core.wasm").read_bytes().hex()
    html = replace_once(html, r'<script src="wasm_start.js"></script>',
                        f'<script type="application/octet-stream" id="core-wasm">{wasm}</script>\n'
                        f"<script>{scripts['wasm_start.js']}</script>")
    html = replace_once(html, r'<script type="module" src="page.js"></script>',
                        f'<script type="module">{scripts["page.js"]}</script>')
    pathlib.Path(sys.argv[2]).write_text(html, encoding="utf-8")


main()
