#!/usr/bin/env python3
"""Makes the page one HTML file with its style sheet and scripts inline.

inline_page.py FOLDER OUTPUT [--inline-wasm]: reads the page's parts as built in FOLDER
(index.html, page.css, wasm_start.js, prismonth-core.js, page.js and prismonth-core.wasm) and
writes OUTPUT, with a Content-Security-Policy that allows exactly those inline parts by their
hashes. One file starts sooner than five: a fresh page pays for every request it waits on.

Without --inline-wasm the page fetches prismonth-core.wasm from beside it (and so may connect to
its own origin, to nothing else). With it, the page is self-contained and works opened straight
from disk: the wasm is gzipped and in base64 in a data block that wasm_start.js unpacks (base64 of
the bare wasm would not compress half as well).
"""

import base64
import gzip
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
    arguments = sys.argv[1:]
    inline_wasm = "--inline-wasm" in arguments
    arguments = [argument for argument in arguments if argument != "--inline-wasm"]
    if len(arguments) != 2:
        sys.exit("usage: inline_page.py FOLDER OUTPUT [--inline-wasm]")
    folder = pathlib.Path(arguments[0])
    html = (folder / "index.html").read_text(encoding="utf-8")
    style = inline_text(folder, "page.css")
    scripts = {name: inline_text(folder, name) for name in ("wasm_start.js", "prismonth-core.js", "page.js")}

    hashes = " ".join(csp_hash(text) for text in scripts.values())
    connect = "" if inline_wasm else "connect-src 'self'; "
    policy = (f"default-src 'none'; script-src {hashes} 'wasm-unsafe-eval'; style-src {csp_hash(style)}; "
              f"{connect}img-src data:; base-uri 'none'; form-action 'none'")
    html = replace_once(html, r'(?<=http-equiv="Content-Security-Policy" content=")[^"]*', policy)
    html = replace_once(html, r'<link rel="stylesheet" href="page.css">', f"<style>{style}</style>")
    start = f"<script>{scripts['wasm_start.js']}</script>"
    if inline_wasm:
        # Before the script that looks for it.
        wasm = gzip.compress((folder / "prismonth-core.wasm").read_bytes(), compresslevel=9, mtime=0)
        wasm = base64.b64encode(wasm).decode("ascii")
        start = f'<script type="application/gzip" id="core-wasm">{wasm}</script>\n{start}'
    html = replace_once(html, r'<script src="wasm_start.js"></script>', start)
    html = replace_once(html, r'<script src="prismonth-core.js"></script>',
                        f"<script>{scripts['prismonth-core.js']}</script>")
    html = replace_once(html, r'<script type="module" src="page.js"></script>',
                        f'<script type="module">{scripts["page.js"]}</script>')
    pathlib.Path(arguments[1]).write_text(html, encoding="utf-8")


main()
