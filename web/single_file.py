#!/usr/bin/env python3
"""Makes the page one self-contained HTML file that works opened straight from disk.

single_file.py FOLDER OUTPUT: reads the page as built in FOLDER (index.html, page.css, page.js,
prismonth-core.js and prismonth-core.wasm) and writes OUTPUT, with the style sheet and both
scripts inline, the wasm gzipped and in base64 in a data block that page.js unpacks (base64 of
the bare wasm would not compress half as well), and a Content-Security-Policy that allows exactly
those inline parts by their hashes.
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
        sys.exit(f"single_file.py: expected one match of {pattern!r} in index.html, found {count}")
    return result


def inline_text(folder, name):
    text = (folder / name).read_text(encoding="utf-8")
    if re.search(r"</(script|style)", text, re.IGNORECASE):
        sys.exit(f"single_file.py: {name} holds a closing tag and cannot stand inline")
    return text


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: single_file.py FOLDER OUTPUT")
    folder = pathlib.Path(sys.argv[1])
    html = (folder / "index.html").read_text(encoding="utf-8")
    style = inline_text(folder, "page.css")
    loader = inline_text(folder, "prismonth-core.js")
    page = inline_text(folder, "page.js")
    wasm = gzip.compress((folder / "prismonth-core.wasm").read_bytes(), compresslevel=9, mtime=0)
    wasm = base64.b64encode(wasm).decode("ascii")

    policy = (f"default-src 'none'; script-src {csp_hash(loader)} {csp_hash(page)} 'wasm-unsafe-eval'; "
              f"style-src {csp_hash(style)}; img-src data:; base-uri 'none'; form-action 'none'")
    html = replace_once(html, r'(?<=http-equiv="Content-Security-Policy" content=")[^"]*', policy)
    html = replace_once(html, r'<link rel="preload"[^>]*>\n', "")
    html = replace_once(html, r'<link rel="stylesheet" href="page.css">', f"<style>{style}</style>")
    # The wasm first: page.js looks for it as soon as it runs.
    html = replace_once(html, r'<script src="prismonth-core.js"></script>',
                        f'<script type="application/gzip" id="core-wasm">{wasm}</script>\n'
                        f"<script>{loader}</script>")
    html = replace_once(html, r'<script type="module" src="page.js"></script>', f'<script type="module">{page}</script>')
    pathlib.Path(sys.argv[2]).write_text(html, encoding="utf-8")


main()
