#!/usr/bin/env python3
"""Makes the page one HTML file with its style sheet, its scripts and the core inline.

inline_page.py FOLDER SINGLE SERVED: reads the page's parts as built in FOLDER (index.html,
page.css, wasm_start.js, page.js, prismonth-core.wasm and service-worker.js) and writes SINGLE, the
page to open from disk, and into the folder SERVED the page as a web server gives it (index.html)
with its worker (service-worker.js). Each has a Content-Security-Policy that allows exactly its
inline scripts and style sheet by their hashes. The page from disk asks for nothing: one file
starts sooner than several, since a fresh page pays for every request it waits on. The served page
names its manifest as well, for the browser to install it, and allows its worker.

The scripts and the style sheet go in without their comments and indentation, a fifth less to
load. The wasm is in hex in a data block that wasm_start.js reads: hex, which keeps each byte
whole, compresses almost as well as the wasm itself, base64 a sixth worse.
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


def read_part(folder, name):
    text = (folder / name).read_text(encoding="utf-8")
    if re.search(r"</(script|style)", text, re.IGNORECASE):
        sys.exit(f"inline_page.py: {name} holds a closing tag and cannot stand inline")
    return text


def compact_script(text):
    """Without the lines that are only a comment, and without indentation. The scripts hold no
    text that spans lines, where either would matter."""
    lines = [line.strip() for line in text.split("\n")]
    if any(line.count("`") % 2 for line in lines):
        sys.exit("inline_page.py: a script holds a template literal over several lines")
    return "\n".join(line for line in lines if line and not line.startswith("//"))


def compact_style(text):
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    text = re.sub(r"\s+", " ", text)
    return re.sub(r"\s*([{};,])\s*", r"\1", text).strip()


def page(html, style, scripts, wasm, served):
    hashes = " ".join(csp_hash(text) for text in scripts.values())
    # Served, the browser reads the manifest and its icons and starts the worker, from the page's
    # own origin and under its policy.
    images = "'self' data:" if served else "data:"
    policy = (f"default-src 'none'; script-src {hashes} 'wasm-unsafe-eval'; style-src {csp_hash(style)}; "
              f"img-src {images}; base-uri 'none'; form-action 'none'")
    if served:
        policy += "; manifest-src 'self'; worker-src 'self'"
    html = replace_once(html, r'(?<=http-equiv="Content-Security-Policy" content=")[^"]*', policy)
    stylesheet = f"<style>{style}</style>"
    if served:
        stylesheet = '<link rel="manifest" href="manifest.webmanifest">\n' + stylesheet
    html = replace_once(html, r'<link rel="stylesheet" href="page.css">', stylesheet)
    # The data block before the script that reads it.
    html = replace_once(html, r'<script src="wasm_start.js"></script>',
                        f'<script type="application/octet-stream" id="core-wasm">{wasm}</script>\n'
                        f"<script>{scripts['wasm_start.js']}</script>")
    return replace_once(html, r'<script src="page.js"></script>', f'<script>{scripts["page.js"]}</script>')


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: inline_page.py FOLDER SINGLE SERVED")
    folder, single, served = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    html = (folder / "index.html").read_text(encoding="utf-8")
    style = compact_style(read_part(folder, "page.css"))
    scripts = {name: compact_script(read_part(folder, name)) for name in ("wasm_start.js", "page.js")}
    wasm = (folder / "prismonth-core.wasm").read_bytes().hex()

    single.write_text(page(html, style, scripts, wasm, served=False), encoding="utf-8")
    served_page = page(html, style, scripts, wasm, served=True)
    (served / "index.html").write_text(served_page, encoding="utf-8")
    # The worker's store is named for the page it keeps.
    digest = hashlib.sha256(served_page.encode("utf-8")).hexdigest()[:16]
    worker = compact_script(read_part(folder, "service-worker.js")).replace("@PAGE_DIGEST@", digest)
    (served / "service-worker.js").write_text(worker, encoding="utf-8")


main()
