#!/usr/bin/python3
"""Mutation testing: small faults put into the product sources, one at a time, each built and run
against the native tests, to see whether the tests notice. scripts/mutate.sh runs it; see --help.

A mutant is one change to one line: a relational operator moved by its boundary, an arithmetic or
bitwise operator swapped, a logical operator or a negation changed, a whole-number constant moved
by one, a statement deleted or a boolean return flipped. Comments, strings, character literals and
preprocessor lines are never touched, nor code that only the Windows build (or the file layer's
test build) compiles. The mutants are sampled evenly over the folders, the same ones for the same
seed and sources: each candidate's place in the sample comes from a hash of the seed and of the
candidate itself (its file, its line's text and the change), so that an edit elsewhere leaves the
other candidates where they were.

Each worker has a copy of the sources and a native tree of its own (optimised, no sanitizers, no
debug information), built once. A mutant is written into the copy and built. When no object file
comes out different from the unmutated build's, the mutant changes nothing the tests could see,
and it counts as equivalent without a test run. Otherwise every native test runs, each test
program stopping at its first failure, under a time limit."""

import argparse
import concurrent.futures
import hashlib
import json
import os
import queue
import re
import shutil
import signal
import subprocess
import sys
import threading
import time
from dataclasses import asdict, dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FOLDERS = ["colour_tables", "command_line", "module_files"]
EQUIVALENT_LIST = ROOT / "tests" / "mutation" / "equivalent_mutants.txt"
WORK = ROOT / "build" / "mutation"
RESULTS = WORK / "results.json"
# Optimised, for the speed of the test runs and so that the compiler folds what changes nothing;
# no -g, so that an object file depends on the code alone and not on where a line's columns lie.
CXX_FLAGS = "-O1"

# ---------------------------------------------------------------------------------------------
# Reading the sources: what is code, and which lines the native build compiles.

LITERAL = re.compile(
    r'(?P<raw>\bu?8?[LUu]?R"(?P<delim>[^()\\\s]{0,16})\(.*?\)(?P=delim)")'
    r"|(?P<line>//[^\n]*)"
    r"|(?P<block>/\*.*?\*/)"
    r'|(?P<string>"(?:\\.|[^"\\\n])*")'
    r"|(?P<char>'(?:\\.|[^'\\\n])*')",
    re.S,
)


def masked(text):
    """The text with comments blanked, every string literal filled with '\\x01' and every character
    literal with '\\x02', character for character, so that columns and line breaks stay put."""

    def blank(match):
        filler = {"line": " ", "block": " ", "char": "\x02"}.get(match.lastgroup, "\x01")
        return "".join(c if c == "\n" else filler for c in match.group(0))

    return LITERAL.sub(blank, text)


# Macros that the native build of the product leaves undefined: the Windows build's, and the
# test build's of the file layer, which gives the tests its system calls.
ELSEWHERE = r"(?:_WIN32|PRISMONTH_SYSTEM_CALL_SEAM)"
ELSEWHERE_CONDITION = re.compile(
    r"#\s*(ifdef|ifndef|if)\s+(!?\s*defined\s*\(?\s*" + ELSEWHERE + r"\s*\)?|" + ELSEWHERE + r")\s*$"
)


def compiled_lines(code_lines):
    """For each line of masked code: whether the native build of the product compiles it.
    Preprocessor lines are not code, nor what only a macro of ELSEWHERE compiles; the other branch
    of such a condition is."""
    result = []
    stack = []
    continued = False
    for line in code_lines:
        stripped = line.strip()
        directive = continued or stripped.startswith("#")
        continued = directive and stripped.endswith("\\")
        if not directive:
            result.append(all(here for here, _ in stack))
            continue
        result.append(False)
        if not stripped.startswith("#"):
            continue
        if re.match(r"#\s*(if|ifdef|ifndef)\b", stripped):
            match = ELSEWHERE_CONDITION.match(stripped)
            if match:
                negated = match.group(1) == "ifndef" or "!" in match.group(2)
                stack.append((negated, True))
            else:
                stack.append((True, False))
        elif re.match(r"#\s*(else|elif)\b", stripped) and stack:
            here, known = stack[-1]
            stack[-1] = (not here, True) if known else (True, False)
        elif re.match(r"#\s*endif\b", stripped) and stack:
            stack.pop()
    return result


# ---------------------------------------------------------------------------------------------
# The mutation rules.


@dataclass
class Mutant:
    id: str
    path: str  # from the project's top
    folder: str
    line: int  # from 1
    rule: str
    before: str  # the text changed
    after: str  # what it became
    original: str  # the whole line, before
    mutated: str  # and after
    outcome: str = ""
    seconds: float = 0.0
    detail: str = ""


RELATIONAL = {"<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "=="}
ARITHMETIC = {
    "+": "-", "-": "+", "*": "/", "/": "*", "%": "*",
    "&": "|", "|": "&", "^": "&", "<<": ">>", ">>": "<<",
    "+=": "-=", "-=": "+=", "*=": "/=", "/=": "*=", "%=": "*=",
    "&=": "|=", "|=": "&=", "^=": "&=", "<<=": ">>=", ">>=": "<<=",
}
LOGICAL = {"&&": "||", "||": "&&"}

# Binary operators, as clang-format writes them: a space on either side.
SPACED = re.compile(r"(?<=\s)(<<=|>>=|<=|>=|==|!=|&&|\|\||\+=|-=|\*=|/=|%=|&=|\|=|\^=|<<|>>|[<>+\-*/%&|^])(?=\s)")
STEP = re.compile(r"(?<![+\-])(\+\+|--)(?![+\-=])")
NEGATION = re.compile(r"(?<![\w)\]\x01\x02])!(?!=)")
BOOLEAN = re.compile(r"\b(true|false)\b")
NUMBER = re.compile(r"(?<![\w.\x01\x02])(0[xX][0-9A-Fa-f]+|[0-9]+)([uUlL]*)(?![\w.\x01\x02])")
RETURN = re.compile(r"\breturn\s+([^;]+);")
# What a boolean expression looks like without parsing: a comparison or a logical operator outside
# any brackets, a negation, or a call to a predicate.
PREDICATE = re.compile(
    r"^(?:[\w:.\->]*?)(?:\b(?:Is|Has|Looks|Can|Want|Starts|Ends)[A-Z]\w*|\bis_\w+|\bhas_value|\bempty|\bcontains"
    r"|\ball_of|\bany_of|\bnone_of)\s*\("
)
STATEMENT_KEYWORDS = ("return", "throw", "delete", "goto", "else", "do", "break", "continue", "co_return")
NOT_STATEMENTS = re.compile(
    r"^(?:static_assert|using|typedef|namespace|template|case|default|enum|struct|class|union|friend|extern"
    r"|public|private|protected)\b"
)
DECLARATION = re.compile(
    r"^(?!(?:" + "|".join(STATEMENT_KEYWORDS) + r")\b)"
    r"(?:(?:const|constexpr|static|inline|thread_local|mutable|volatile|unsigned|signed|long|short|struct|typename)\s+)*"
    r"[A-Za-z_][\w:]*(?:<[^;=(){}]*>)?[*&\s]+[A-Za-z_]\w*\s*(?:=|\{|\(|;|\[|,)"
)


def top_level(expression):
    """The expression with everything inside brackets blanked."""
    out = []
    depth = 0
    for c in expression:
        if c in "([{":
            depth += 1
            out.append(c)
        elif c in ")]}":
            depth -= 1
            out.append(c)
        else:
            out.append(c if depth == 0 else " ")
    return "".join(out)


def boolean_looking(expression):
    expression = expression.strip()
    if expression in ("true", "false"):
        return False  # the boolean rule flips these
    if expression.startswith("!"):
        return True
    outside = top_level(expression)
    if " ? " in outside:
        return False  # a choice is of whatever type its branches are
    if re.search(r"\s(?:==|!=|<=|>=|<|>|&&|\|\|)\s", outside):
        return True
    return bool(PREDICATE.match(expression))


def balanced(text):
    return all(text.count(a) == text.count(b) for a, b in ("()", "[]", "{}"))


def number_moved(literal, suffix, step):
    if literal[:2] in ("0x", "0X"):
        value = int(literal, 16) + step
        digits = format(value, "X" if any(c.isupper() for c in literal[2:]) else "x")
        return literal[:2] + digits + suffix if value >= 0 else None
    if len(literal) > 1 and literal.startswith("0"):
        value = int(literal, 8) + step
        return "0" + format(value, "o") + suffix if value >= 0 else None
    value = int(literal) + step
    return str(value) + suffix if value >= 0 else None


def line_mutations(code, original, previous_code):
    """(rule, start, end, replacement) for each mutation of one line: code is the line masked."""
    found = []
    for match in SPACED.finditer(code):
        operator = match.group(1)
        beside = code[max(0, match.start(1) - 2):match.start(1) - 1] + code[match.end(1) + 1:match.end(1) + 2]
        if operator in ("+", "-", "+=", "-=") and "\x01" in beside:
            continue  # strings put together: their difference is no program
        for rule, table in (("relational", RELATIONAL), ("arithmetic", ARITHMETIC), ("logical", LOGICAL)):
            if operator in table:
                found.append((rule, match.start(1), match.end(1), table[operator]))
    for match in STEP.finditer(code):
        found.append(("arithmetic", match.start(1), match.end(1), "--" if match.group(1) == "++" else "++"))
    for match in NEGATION.finditer(code):
        found.append(("logical", match.start(), match.end(), ""))
    for match in BOOLEAN.finditer(code):
        found.append(("boolean", match.start(1), match.end(1), "false" if match.group(1) == "true" else "true"))
    for match in NUMBER.finditer(code):
        for step in (1, -1):
            moved = number_moved(match.group(1), match.group(2), step)
            if moved is not None:
                found.append(("constant", match.start(), match.end(), moved))
    for match in RETURN.finditer(code):
        if boolean_looking(match.group(1)):
            expression = original[match.start(1):match.end(1)]
            found.append(("return", match.start(1), match.end(1), "!(" + expression + ")"))
    stripped = code.strip()
    if (
        stripped.endswith(";")
        and previous_code.rstrip()[-1:] in (";", "{", "}", ":")
        and not stripped.startswith(("}", ")", "return"))
        and not NOT_STATEMENTS.match(stripped)
        and not DECLARATION.match(stripped)
        and "= default" not in stripped
        and "= delete" not in stripped
        and balanced(stripped)
    ):
        start = len(code) - len(code.lstrip())
        found.append(("statement", start, len(code.rstrip()), ""))
    return found


def mutants_of(path, folder):
    text = (ROOT / path).read_text(encoding="utf-8")
    original_lines = text.split("\n")
    code_lines = masked(text).split("\n")
    compiled = compiled_lines(code_lines)
    result = []
    seen = set()
    occurrences = {}
    previous_code = ";"
    for index, (code, original) in enumerate(zip(code_lines, original_lines)):
        if not compiled[index] or code.strip().startswith("static_assert"):
            continue
        # Lines that read alike are told apart by how many came before them, not by their number,
        # so that a mutant keeps its id when lines are added above it.
        occurrence = occurrences.get(original, 0)
        occurrences[original] = occurrence + 1
        for rule, start, end, replacement in line_mutations(code, original, previous_code):
            mutated = original[:start] + replacement + original[end:]
            if rule == "statement":
                mutated = original[:start]
            if mutated == original or (index, mutated) in seen:
                continue
            seen.add((index, mutated))
            identity = "\0".join([path, original, str(occurrence), str(start), mutated])
            result.append(
                Mutant(
                    id=hashlib.sha1(identity.encode()).hexdigest()[:8],
                    path=path,
                    folder=folder,
                    line=index + 1,
                    rule=rule,
                    before=original[start:end].strip() if rule == "statement" else original[start:end],
                    after=replacement,
                    original=original,
                    mutated=mutated,
                )
            )
        if code.strip():
            previous_code = code
    return result


def product_sources(folder, tree_sources):
    """The folder's C++ sources that the native build compiles, and its headers."""
    listed = subprocess.run(
        ["git", "-C", str(ROOT), "ls-files", "--cached", "--others", "--exclude-standard", "--", folder],
        check=True, capture_output=True, text=True,
    ).stdout.split()
    sources = []
    for path in sorted(listed):
        if path.endswith(".h") or (path.endswith(".cpp") and path in tree_sources):
            sources.append(path)
    return sources


def sample(folders, per_folder, seed, tree_sources):
    chosen = []
    for folder in folders:
        candidates = [m for path in product_sources(folder, tree_sources) for m in mutants_of(path, folder)]
        order = sorted(candidates, key=lambda m: hashlib.sha1(f"{seed}:{m.id}".encode()).hexdigest())
        chosen.extend(sorted(order[:per_folder], key=lambda m: (m.path, m.line, m.id)))
    return chosen


def read_equivalents():
    """The reviewed list: an id, where the mutant was and what it changed, then ' -- ' and why."""
    equivalents = {}
    if not EQUIVALENT_LIST.exists():
        return equivalents
    for number, line in enumerate(EQUIVALENT_LIST.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        ident, _, rest = line.partition(" ")
        why = rest.partition(" -- ")[2].strip()
        if not re.fullmatch(r"[0-9a-f]{8}", ident) or not why:
            sys.exit(f"{EQUIVALENT_LIST.relative_to(ROOT)}:{number}: expected 'ID FILE:LINE CHANGE -- WHY'")
        equivalents[ident] = why
    return equivalents


# ---------------------------------------------------------------------------------------------
# The trees: one copy of the sources and one build each.


def run(command, **options):
    return subprocess.run(command, capture_output=True, text=True, errors="replace", **options)


def run_limited(command, limit, **options):
    """Runs command in a process group of its own, which is ended whole if it outlasts limit
    seconds: (exit status or None when it timed out, output)."""
    process = subprocess.Popen(
        command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace",
        start_new_session=True, **options
    )
    try:
        output, _ = process.communicate(timeout=limit)
        return process.returncode, output
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        output, _ = process.communicate()
        return None, output


def project_files():
    listed = subprocess.run(
        ["git", "-C", str(ROOT), "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
        check=True, capture_output=True,
    ).stdout.decode().split("\0")
    return [path for path in listed if path and (ROOT / path).is_file()]


class Tree:
    """A worker's copy of the sources and its build."""

    def __init__(self, number, build_jobs):
        self.folder = WORK / f"worker-{number}"
        self.source = self.folder / "source"
        self.build = self.folder / "build"
        self.jobs = build_jobs
        self.pristine = {}  # object file: (mtime, digest) of the unmutated build
        self.programs = []  # (test program, working folder)
        self.scripts = []  # the other tests, which CTest runs
        self.limits = {}  # test program or "scripts": seconds

    def sync(self):
        """Copies the project's files in where they differ, so that an unchanged file keeps its
        time and the build stays incremental; removes what the project no longer has."""
        files = project_files()
        for path in files:
            source, copy = ROOT / path, self.source / path
            data = source.read_bytes()
            if not copy.exists() or copy.read_bytes() != data:
                copy.parent.mkdir(parents=True, exist_ok=True)
                copy.write_bytes(data)
                shutil.copymode(source, copy)
        manifest = self.folder / "files.txt"
        if manifest.exists():
            for gone in set(manifest.read_text().splitlines()) - set(files):
                (self.source / gone).unlink(missing_ok=True)
        manifest.write_text("\n".join(files))

    def configure(self):
        if (self.build / "build.ninja").exists():
            return
        result = run(
            ["cmake", "-S", str(self.source), "-B", str(self.build), "-G", "Ninja",
             "-DCMAKE_BUILD_TYPE=", f"-DCMAKE_CXX_FLAGS={CXX_FLAGS}", "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON"]
        )
        if result.returncode != 0:
            raise RuntimeError(f"{self.build}: cmake failed\n{result.stdout}{result.stderr}")

    def compile(self, limit=None):
        """None when the build succeeded, else what it said (or "timed out")."""
        status, output = run_limited(["cmake", "--build", str(self.build), "-j", str(self.jobs)], limit)
        if status is None:
            return "timed out"
        return None if status == 0 else output

    def objects(self):
        return [p for p in self.build.rglob("*.o") if "googletest" not in p.parts]

    def remember_objects(self):
        self.pristine = {}
        for path in self.objects():
            self.pristine[path] = (path.stat().st_mtime_ns, hashlib.sha1(path.read_bytes()).hexdigest())

    def changed_objects(self):
        changed = []
        for path in self.objects():
            mtime, digest = self.pristine.get(path, (None, None))
            if path.stat().st_mtime_ns == mtime:
                continue
            if hashlib.sha1(path.read_bytes()).hexdigest() != digest:
                changed.append(path)
        return changed

    def find_tests(self):
        listing = run(["ctest", "--test-dir", str(self.build), "--show-only=json-v1"])
        if listing.returncode != 0:
            raise RuntimeError(f"{self.build}: ctest cannot list the tests\n{listing.stderr}")
        programs = {}
        self.scripts = []
        for test in json.loads(listing.stdout)["tests"]:
            command = test.get("command", [])
            folder = next((p["value"] for p in test.get("properties", []) if p["name"] == "WORKING_DIRECTORY"),
                          str(self.build))
            if any(argument.startswith("--gtest_filter") for argument in command):
                programs.setdefault(command[0], folder)
            else:
                self.scripts.append(test["name"])
        self.programs = sorted(programs.items())

    def run_tests(self, limits=None):
        """("killed", which) at the first failure, ("timed out", which), or ("survived", "")."""
        for program, folder in self.programs:
            limit = limits.get(program) if limits else None
            status, output = run_limited([program, "--gtest_fail_fast", "--gtest_brief=1"], limit, cwd=folder)
            name = Path(program).name
            if status is None:
                return "timed out", name
            if status != 0:
                failed = re.findall(r"^\[  FAILED  \] (\S+)", output, re.M)
                return "killed", f"{name}: {failed[0] if failed else 'exit status ' + str(status)}"
        if self.scripts:
            pattern = "^(" + "|".join(re.escape(name) for name in self.scripts) + ")$"
            limit = limits.get("scripts") if limits else None
            command = ["ctest", "--test-dir", str(self.build), "-R", pattern, "--stop-on-failure"]
            if limit:
                command += ["--timeout", str(int(limit))]
            status, output = run_limited(command, limit * len(self.scripts) if limit else None)
            if status is None or "***Timeout" in output:
                return "timed out", "CTest scripts"
            if status != 0:
                failed = re.findall(r"\d+ - (\S+) \(Failed\)", output)
                return "killed", failed[0] if failed else "CTest scripts"
        return "survived", ""

    def time_tests(self):
        """Runs every test unmutated, which must pass, and sets each one's time limit from it."""
        started = time.monotonic()
        self.limits = {}
        for program, folder in self.programs:
            begun = time.monotonic()
            status, output = run_limited([program, "--gtest_brief=1"], None, cwd=folder)
            if status != 0:
                raise RuntimeError(f"the unmutated tests fail: {program}\n{output[-3000:]}")
            self.limits[program] = 30 + 5 * (time.monotonic() - begun)
        if self.scripts:
            begun = time.monotonic()
            pattern = "^(" + "|".join(re.escape(name) for name in self.scripts) + ")$"
            status, output = run_limited(["ctest", "--test-dir", str(self.build), "-R", pattern], None)
            if status != 0:
                raise RuntimeError(f"the unmutated tests fail: CTest\n{output[-3000:]}")
            self.limits["scripts"] = 30 + 5 * (time.monotonic() - begun)
        return time.monotonic() - started

    def prepare(self):
        self.sync()
        self.configure()
        failure = self.compile()
        if failure:
            raise RuntimeError(f"{self.build}: the unmutated sources do not build\n{failure[-3000:]}")
        self.find_tests()
        self.time_tests()
        self.remember_objects()

    def try_mutant(self, mutant, contents):
        """Builds and tests one mutant, its file's other lines as contents has them."""
        lines = contents.split("\n")
        lines[mutant.line - 1] = mutant.mutated
        (self.source / mutant.path).write_text("\n".join(lines), encoding="utf-8")
        began = time.monotonic()
        # A mutant the build runs (the manual page is the program's own help) may hang it too.
        failure = self.compile(limit=300)
        if failure == "timed out":
            mutant.outcome, mutant.detail = "timed out", "the build"
        elif failure:
            errors = re.findall(r"error: (.*)", failure)
            mutant.outcome, mutant.detail = "stillborn", errors[0][:120] if errors else "the build failed"
        elif not self.changed_objects():
            mutant.outcome = "same code"
        else:
            mutant.outcome, mutant.detail = self.run_tests(self.limits)
        mutant.seconds = round(time.monotonic() - began, 1)

    def restore(self, path, contents):
        (self.source / path).write_text(contents, encoding="utf-8")


# ---------------------------------------------------------------------------------------------
# The run and its report.

OUTCOMES = ["killed", "timed out", "survived", "stillborn", "same code", "reviewed"]


def score(counts):
    detected = counts["killed"] + counts["timed out"]
    total = detected + counts["survived"]
    return 100.0 * detected / total if total else 100.0


def report(mutants, folders, out):
    def counts_of(selected):
        counts = {outcome: 0 for outcome in OUTCOMES}
        for mutant in selected:
            counts[mutant.outcome] += 1
        return counts

    header = f"{'':44}{'mutants':>8}{'killed':>8}{'timeout':>8}{'survived':>9}{'stillborn':>10}" \
             f"{'equivalent':>11}{'score':>8}"
    print(header, file=out)
    scores = {}
    for folder in folders:
        selected = [m for m in mutants if m.folder == folder]
        if not selected:
            continue
        rows = [(folder + "/", selected)]
        for path in sorted({m.path for m in selected}):
            rows.append(("  " + path, [m for m in selected if m.path == path]))
        for title, group in rows:
            counts = counts_of(group)
            equivalent = counts["same code"] + counts["reviewed"]
            value = score(counts)
            if title.endswith("/"):
                scores[folder] = value
            print(f"{title:44}{len(group):8}{counts['killed']:8}{counts['timed out']:8}{counts['survived']:9}"
                  f"{counts['stillborn']:10}{equivalent:11}{value:7.1f}%", file=out)
    print("score: (killed + timed out) / (killed + timed out + survived); stillborn mutants (the build fails) and "
          "equivalent ones (the same object code, or on the reviewed list) are not counted.", file=out)
    survivors = [m for m in mutants if m.outcome == "survived"]
    if survivors:
        print(f"\nSurvivors ({len(survivors)}):", file=out)
        for m in survivors:
            print(f"  {m.path}:{m.line}  {m.id}  {m.rule}: {m.before!r} -> {m.after!r}", file=out)
            print(f"      {m.mutated.strip() or '(the line deleted)'}", file=out)
    return scores


def save_results(mutants, settings):
    WORK.mkdir(parents=True, exist_ok=True)
    RESULTS.write_text(json.dumps({"settings": settings, "mutants": [asdict(m) for m in mutants]}, indent=1))


def tree_sources():
    """The product .cpp files that a native tree compiles, from a configured tree's commands."""
    commands_file = WORK / "worker-0" / "build" / "compile_commands.json"
    sources = set()
    for entry in json.loads(commands_file.read_text()):
        file = Path(entry["file"])
        try:
            sources.add(str(file.relative_to(WORK / "worker-0" / "source")))
        except ValueError:
            pass
    return sources


def run_mutants(mutants, trees, log, done_with):
    """Each worker takes the mutants of one file at a time, so that a file is rebuilt once per
    mutant, and puts the file back before it takes another."""
    groups = {}
    for mutant in mutants:
        groups.setdefault(mutant.path, []).append(mutant)
    work = queue.Queue()
    for path in sorted(groups, key=lambda p: -len(groups[p])):
        work.put(path)
    done = [0]
    lock = threading.Lock()

    def worker(tree):
        while True:
            try:
                path = work.get_nowait()
            except queue.Empty:
                return
            contents = (tree.source / path).read_text(encoding="utf-8")  # as synced, whatever the sources do now
            try:
                for mutant in groups[path]:
                    tree.try_mutant(mutant, contents)
                    with lock:
                        done_with(mutant)
                        done[0] += 1
                        print(f"[{done[0]}/{len(mutants)}] {mutant.outcome:9} {mutant.path}:{mutant.line} "
                              f"{mutant.rule}: {mutant.before!r} -> {mutant.after!r} ({mutant.seconds} s)",
                              file=log, flush=True)
            finally:
                tree.restore(path, contents)

    with concurrent.futures.ThreadPoolExecutor(len(trees)) as pool:
        for future in [pool.submit(worker, tree) for tree in trees]:
            future.result()
    # The copies as the sources are, for the next run.
    for tree in trees:
        if tree.compile():
            print(f"note: {tree.build} did not build back to the sources", file=log)


# ---------------------------------------------------------------------------------------------
# The test script's check: one mutant, compiled into the native tree's own test program.


# A mutant that the portable tests kill: the colour reader taking hex of any length but 6.
CHECK_MUTANT = ("colour_tables/colour_text.cpp", "digits.size() != 6", "relational")


def check(native):
    """One mutant of the colour text reader, its object built with the native tree's own flags and
    linked into a copy of the tree's portable tests, which must fail; the same copy built from the
    unmutated source must pass. Nothing in the tree changes."""
    path, line, rule = CHECK_MUTANT
    candidates = [m for m in mutants_of(path, "colour_tables") if m.rule == rule and line in m.original]
    if not candidates:
        sys.exit(f"mutate.sh --check: no {rule} mutant of '{line}' in {path}; name another in CHECK_MUTANT")
    mutant = candidates[0]
    for folder in FOLDERS:  # every product source still reads
        for source in sorted((ROOT / folder).iterdir()):
            if source.suffix in (".cpp", ".h"):
                mutants_of(str(source.relative_to(ROOT)), folder)
    flags_file = native / "colour_tables/CMakeFiles/prismonth_colour_tables.dir/flags.make"
    if not flags_file.exists():
        sys.exit(f"mutate.sh --check: no {flags_file}: the check takes a native tree that CMake's Makefile "
                 "generator has built, as the native-asan preset does")
    flags = flags_file.read_text()
    settings = dict(re.findall(r"^(CXX_\w+) = (.*)$", flags, re.M))
    compiler = re.search(r"^CMAKE_CXX_COMPILER:\w+=(.*)$", (native / "CMakeCache.txt").read_text(), re.M).group(1)
    link = (native / "tests/CMakeFiles/portable_tests.dir/link.txt").read_text().split()
    scratch = native / "mutation-check"

    def tests_pass(lines):
        """Whether the portable tests pass with colour_text.cpp as lines."""
        (scratch / "colour_text.cpp").write_text("\n".join(lines), encoding="utf-8")
        built = run([compiler, *settings.get("CXX_DEFINES", "").split(), *settings["CXX_INCLUDES"].split(),
                     *settings["CXX_FLAGS"].split(), "-iquote", str(ROOT / "colour_tables"),
                     "-c", str(scratch / "colour_text.cpp"), "-o", str(scratch / "colour_text.o")])
        if built.returncode != 0:
            sys.exit(f"mutate.sh --check: {path} did not build\n{built.stderr}")
        # The object before the libraries: the archive's own colour_text.o is then never taken.
        command = list(link)
        at = command.index("-o")
        command[at + 1] = str(scratch / "portable_tests")
        command.insert(at + 2, str(scratch / "colour_text.o"))
        linked = run(command, cwd=native / "tests")
        if linked.returncode != 0:
            sys.exit(f"mutate.sh --check: the portable tests did not link\n{linked.stderr}")
        status, _ = run_limited([str(scratch / "portable_tests"), "--gtest_brief=1"], 120, cwd=native / "tests")
        return status == 0

    shutil.rmtree(scratch, ignore_errors=True)
    scratch.mkdir()
    try:
        lines = (ROOT / path).read_text(encoding="utf-8").split("\n")
        if not tests_pass(lines):
            sys.exit("mutate.sh --check: FAILED, the portable tests fail without a mutant")
        lines[mutant.line - 1] = mutant.mutated
        killed = not tests_pass(lines)
    finally:
        shutil.rmtree(scratch)
    change = f"{mutant.path}:{mutant.line} {mutant.before!r} -> {mutant.after!r}"
    if not killed:
        sys.exit(f"mutate.sh --check: FAILED, the tests did not kill {change}")
    print(f"mutate.sh --check: one mutant built and killed ({change})")


# ---------------------------------------------------------------------------------------------


def main():
    parser = argparse.ArgumentParser(
        prog="mutate.sh",
        description="Puts small faults into the product sources of FOLDERs (colour_tables, command_line and "
        "module_files by default), one at a time, builds each into a native tree and runs the native tests on it. "
        "Reports per folder and per file the mutants killed, timed out, survived, stillborn and equivalent, and "
        "lists the survivors. Exit status 1 when a folder scores below --min-score, or a mutant asked for by "
        "--only or --survivors survives.",
    )
    parser.add_argument("folders", nargs="*", metavar="FOLDER", default=FOLDERS)
    parser.add_argument("--seed", type=int, default=23, help="the sample's seed (default 23)")
    parser.add_argument("--per-folder", type=int, default=120, metavar="N", help="mutants a folder (default 120)")
    parser.add_argument("--workers", type=int, default=4, metavar="N", help="trees building and testing at once")
    parser.add_argument("--build-jobs", type=int, default=2, metavar="N", help="compilers a worker runs")
    parser.add_argument("--min-score", type=float, default=95.0, metavar="PERCENT")
    parser.add_argument("--list", action="store_true", help="list the sampled mutants and stop")
    parser.add_argument("--only", metavar="ID,...", help="run only these mutants of the sample")
    parser.add_argument("--survivors", action="store_true", help="run only the last run's survivors again")
    parser.add_argument("--resume", action="store_true",
                        help="go on with a run that was cut short: the mutants it did not get to")
    parser.add_argument("--report", nargs="?", const=str(RESULTS), metavar="RESULTS",
                        help="the last run's report again (or that of a results file kept from one), with what "
                        "later runs of some of its mutants found and the reviewed list as it is now")
    parser.add_argument("--check", metavar="NATIVE_TREE",
                        help="the test script's check: one mutant, built with the native tree and killed")
    options = parser.parse_args()

    if options.check:
        check(Path(options.check).resolve())
        return 0
    if options.report:
        if not Path(options.report).exists():
            sys.exit(f"{options.report}: no results yet: run mutate.sh first")
        stored = json.loads(Path(options.report).read_text())
        mutants = [Mutant(**m) for m in stored["mutants"]]
        equivalents = read_equivalents()
        for mutant in mutants:
            if mutant.id in equivalents:
                mutant.outcome, mutant.detail = "reviewed", equivalents[mutant.id]
        scores = report(mutants, stored["settings"]["folders"], sys.stdout)
        return 1 if any(value < options.min_score for value in scores.values()) else 0
    for folder in options.folders:
        if folder not in FOLDERS:
            parser.error(f"{folder}: not one of {', '.join(FOLDERS)}")

    trees = [Tree(number, options.build_jobs) for number in range(max(1, options.workers))]
    trees[0].sync()
    trees[0].configure()
    mutants = sample(options.folders, options.per_folder, options.seed, tree_sources())

    equivalents = read_equivalents()
    known = {m.id for folder in options.folders for path in product_sources(folder, tree_sources())
             for m in mutants_of(path, folder)}
    for ident in sorted(set(equivalents) - known):
        print(f"note: {EQUIVALENT_LIST.relative_to(ROOT)} lists {ident}, which the sources no longer have")
    for mutant in mutants:
        if mutant.id in equivalents:
            mutant.outcome, mutant.detail = "reviewed", equivalents[mutant.id]

    if options.list:
        for m in mutants:
            print(f"{m.id}  {m.path}:{m.line}  {m.rule}: {m.before!r} -> {m.after!r}"
                  + ("  (reviewed as equivalent)" if m.outcome else ""))
        return 0

    partial = bool(options.only or options.survivors)
    if options.resume and not partial and RESULTS.exists():
        stored = json.loads(RESULTS.read_text())
        if any(stored["settings"].get(key) != getattr(options, key) for key in ("seed", "per_folder", "folders")) \
                or [m["id"] for m in stored["mutants"]] != [m.id for m in mutants]:
            sys.exit("--resume: the last run was of other mutants; run without it")
        for mutant, last in zip(mutants, stored["mutants"]):
            if not mutant.outcome and last["outcome"] not in ("", "reviewed"):
                mutant.outcome, mutant.detail, mutant.seconds = last["outcome"], last["detail"], last["seconds"]
    selected = [m for m in mutants if not m.outcome]
    if options.only:
        wanted = set(options.only.split(","))
        selected = [m for m in selected if m.id in wanted]
        if missing := wanted - {m.id for m in selected}:
            sys.exit(f"not among the sampled mutants, or reviewed as equivalent: {', '.join(sorted(missing))}")
    if options.survivors:
        last = json.loads(RESULTS.read_text())["mutants"] if RESULTS.exists() else []
        wanted = {m["id"] for m in last if m["outcome"] == "survived"}
        selected = [m for m in selected if m.id in wanted]

    def done_with(mutant):
        """Keeps the results as they stand after each mutant, so that a run cut short can resume."""
        if not partial:
            save_results(mutants, vars(options))
        elif RESULTS.exists():
            # The last whole run's results, with this mutant's new outcome in them.
            stored = json.loads(RESULTS.read_text())
            stored["mutants"] = [asdict(mutant) if m["id"] == mutant.id else m for m in stored["mutants"]]
            RESULTS.write_text(json.dumps(stored, indent=1))

    print(f"== Mutation testing of {' '.join(options.folders)}: seed {options.seed}, {options.per_folder} mutants "
          f"a folder, {options.workers} workers (trees in {WORK.relative_to(ROOT)})", flush=True)
    began = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(len(trees)) as pool:
        for future in [pool.submit(tree.prepare) for tree in trees]:
            future.result()
    print(f"== {len(trees)} trees built and their tests timed in {time.monotonic() - began:.0f} s; "
          f"{len(selected)} mutants to run", flush=True)
    if not partial:
        save_results(mutants, vars(options))
    run_mutants(selected, trees, sys.stdout, done_with)
    print(f"== {len(selected)} mutants in {time.monotonic() - began:.0f} s\n", flush=True)

    shown = selected if partial else mutants
    scores = report(shown, options.folders, sys.stdout)
    if partial:
        return 1 if any(m.outcome == "survived" for m in shown) else 0
    low = [folder for folder, value in scores.items() if value < options.min_score]
    if low:
        print(f"\n== Below {options.min_score:g} %: {', '.join(low)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
