"""Semantic renames with clang-rename (LLVM 14).

clang-rename takes many qualified-name/new-name pairs, but looks each name up
in the FIRST translation unit of its list only, and each name costs a walk
over the whole unit (twice: look-up and renaming). So every file is renamed
from one unit, with only the names the file holds: the headers from a
generated unit that includes every header with such a name, each .cpp from
its own unit. The runs go in parallel; each exports its replacements, which
are merged, checked and applied here.
"""
import concurrent.futures
import glob
import json
import os
import re
import shlex
import shutil
import subprocess
import tempfile
import time

CLANG_RENAME = os.environ.get("CLANG_RENAME", "/usr/lib/llvm-14/bin/clang-rename")
ALL_HEADERS = "rename_all_headers.cpp"


def _clean_command(args):
    """Drops precompiled-header use (its file may not exist) but keeps the
    forced include of the header it was built from, plus -o/-c."""
    out = []
    i = 0
    while i < len(args):
        a = args[i]
        if a == "-Xclang" and i + 1 < len(args) and args[i + 1] == "-include-pch":
            i += 4
            continue
        if a in ("-Winvalid-pch",):
            i += 1
            continue
        if a == "-Xclang" and i + 3 < len(args) and args[i + 1] == "-include" and args[i + 2] == "-Xclang":
            out += ["-include", args[i + 3]]
            i += 4
            continue
        if a == "-o":
            i += 2
            continue
        if a == "-c":
            i += 1
            continue
        out.append(a)
        i += 1
    return out


class Database:
    """The compile commands of a clang configure, cleaned, plus the generated
    unit that includes every header of the tree."""

    def __init__(self, root, build_dir, work_dir, headers):
        self.root = root
        self.headers = set(headers)
        work_dir = os.path.abspath(work_dir)
        self.work = work_dir
        os.makedirs(work_dir, exist_ok=True)
        for old in glob.glob(os.path.join(work_dir, "rename-*")):
            if os.path.isdir(old):
                shutil.rmtree(old, ignore_errors=True)
            else:
                os.remove(old)
        with open(os.path.join(build_dir, "compile_commands.json")) as f:
            raw = json.load(f)
        self.entries = []
        flags = []  # include paths and macros of every unit, for the all-headers unit
        for e in raw:
            args = _clean_command(e.get("arguments") or shlex.split(e["command"]))
            path = os.path.abspath(os.path.join(e["directory"], e["file"]))
            self.entries.append({"directory": e["directory"], "arguments": args, "file": path})
            k = 0
            while k < len(args):
                a = args[k]
                item = None
                if a == "-isystem" and k + 1 < len(args):
                    item = (a, args[k + 1])
                    k += 1
                elif a.startswith(("-I", "-D", "-isystem")) and not a.startswith(("-DLUMETRA_DATA_DIR", "-DLUMETRA_INSTALLED")):
                    item = (a,)
                if item and item not in flags:
                    flags.append(item)
                k += 1
        # The all-headers unit: Qt's keyword macros (slots, emit) would spoil
        # plain headers, so the Qt headers come last.
        plain = [h for h in headers if "/qt/" not in h]
        qt = [h for h in headers if "/qt/" in h]
        lines = [f'#include "{h}"' for h in plain]
        if qt:
            lines.append("#include <QtWidgets/QtWidgets>")
            lines += [f'#include "{h}"' for h in qt]
        self.all_headers = os.path.join(work_dir, ALL_HEADERS)
        with open(self.all_headers, "w") as f:
            f.write("\n".join(lines) + "\n")
        args = ["/usr/bin/clang++", "-std=c++20", "-fPIC"] + [x for item in flags for x in item]
        self.entries.insert(0, {"directory": work_dir, "arguments": args + ["-c", self.all_headers],
                                "file": self.all_headers})
        with open(os.path.join(work_dir, "compile_commands.json"), "w") as f:
            json.dump(self.entries, f, indent=1)

    def units(self):
        return [e["file"] for e in self.entries[1:]]


def _yaml_input(path, pairs):
    with open(path, "w") as f:
        f.write("---\n")
        for q, n in pairs:
            f.write(f"- QualifiedName: '{q}'\n  NewName: '{n}'\n")
        f.write("...\n")


def _run(db, pairs, units, tag, timeout=7200):
    """One clang-rename over `units` (the first decides what the names are).
    Returns (replacements, stdout, stderr, seconds)."""
    rundir = tempfile.mkdtemp(prefix=f"rename-{tag}-", dir=db.work)
    inp = os.path.join(rundir, "names.yaml")
    _yaml_input(inp, pairs)
    fixes = os.path.join(rundir, "fixes.yaml")
    cmd = [CLANG_RENAME, "--force", "--pn", f"--input={inp}", f"-p={db.work}",
           f"--export-fixes={fixes}"] + units
    t = time.time()
    r = subprocess.run(cmd, capture_output=True, text=True, timeout=timeout)
    reps = parse_fixes(fixes) if os.path.exists(fixes) else []
    return reps, r.stdout, r.stderr, time.time() - t


_REP_RE = re.compile(r"-\s+FilePath:\s+(.*)\n\s+Offset:\s+(\d+)\n\s+Length:\s+(\d+)\n\s+ReplacementText:\s*(.*)\n")


def _unquote(s):
    s = s.strip()
    if len(s) >= 2 and s[0] == s[-1] == "'":
        return s[1:-1].replace("''", "'")
    if len(s) >= 2 and s[0] == s[-1] == '"':
        return s[1:-1]
    return s


def parse_fixes(path):
    with open(path) as f:
        text = f.read()
    return [(_unquote(m.group(1)), int(m.group(2)), int(m.group(3)), _unquote(m.group(4)))
            for m in _REP_RE.finditer(text)]


def found_names(stdout, count):
    """The `--pn` lines of the first unit: the spelling found for each pair, ''
    when the first unit does not know the name."""
    names = [line[len("clang-rename found name: "):] for line in stdout.splitlines()
             if line.startswith("clang-rename found name: ")]
    return names[:count]


def errors_of(stderr):
    """Files with compile errors, from clang's diagnostics."""
    files = set()
    for line in stderr.splitlines():
        m = re.match(r"(/[^:]+):\d+:\d+: (?:fatal )?error:", line)
        if m:
            files.add(m.group(1))
    return files


def resolve(db, entries, log, jobs=4, batch=60):
    """Which qualified entries the all-headers unit knows (batches of names
    in parallel). Returns (known, unknown)."""
    t = time.time()
    batches = [entries[k:k + batch] for k in range(0, len(entries), batch)]
    known, unknown, bad = [], [], set()
    with concurrent.futures.ThreadPoolExecutor(jobs) as ex:
        futs = [ex.submit(_run, db, [(e.old, e.new) for e in b], [db.all_headers], f"resolve{k}")
                for k, b in enumerate(batches)]
        for b, f in zip(batches, futs):
            _, out, err, _ = f.result()
            found = found_names(out, len(b))
            bad |= errors_of(err)
            known += [e for e, x in zip(b, found) if x]
            unknown += [e for e, x in zip(b, found) if not x] + b[len(found):]
    log.append(f"clang: looked the names up in the all-headers unit in {time.time() - t:.0f} s")
    if bad:
        log.append("clang: the all-headers unit has errors in: " + ", ".join(sorted(bad)))
    return known, unknown


def home_units(db, entries, tree, log, jobs):
    """For names declared only in a .cpp: the unit that declares them.
    Returns ({unit: [entries]}, [entries found nowhere])."""
    units = db.units()
    by_rel = {os.path.relpath(u, tree.root): u for u in units}
    todo = list(entries)
    homes = {}
    # Candidate units: .cpp files where the name appears.
    cand = {}
    for e in entries:
        cand[e.old] = [by_rel[r] for r in by_rel
                       if any(t.text == e.last for t in tree.file(r).toks if t.kind == "ident")]

    def try_unit(u, es):
        _, out, _, _ = _run(db, [(e.old, e.new) for e in es], [u], "home")
        f = found_names(out, len(es))
        return [e for e, x in zip(es, f) if x]

    while todo:
        # the unit that could declare the most of the remaining names
        score = {}
        for e in todo:
            for u in cand[e.old]:
                score[u] = score.get(u, 0) + 1
        if not score:
            break
        u = max(score, key=score.get)
        es = [e for e in todo if u in cand[e.old]]
        hit = try_unit(u, es)
        for e in es:
            cand[e.old] = [x for x in cand[e.old] if x != u]
        if hit:
            homes[u] = hit
            todo = [e for e in todo if e not in hit]
    return homes, todo


def apply(merged, tree, entries, log):
    """Writes the replacements into the tree, checking that each replaces a
    former name (a class's constructor and destructor included)."""
    problems = []
    olds = {}
    for e in entries:
        if not e.is_file:
            olds.setdefault(e.new, set()).add(e.last)
    files = 0
    total = 0
    for path, reps in sorted(merged.items()):
        if not path.startswith(tree.root + os.sep):
            if os.path.basename(path) != ALL_HEADERS:
                problems.append(f"replacement outside the tree ignored: {path}")
            continue
        rel = os.path.relpath(path, tree.root)
        if rel not in tree.rels:
            problems.append(f"replacement in a file outside the code folders ignored: {rel}")
            continue
        sf = tree.file(rel)
        data = sf.text.encode("utf-8", "surrogateescape")
        edits = []
        for (off, ln), text in sorted(reps.items()):
            was = data[off:off + ln].decode("utf-8", "surrogateescape")
            if was not in olds.get(text, ()):
                line = data[:off].count(b"\n") + 1
                problems.append(f"{rel}:{line}: clang replaced {was!r} by {text!r}, which is no table line; skipped")
                continue
            edits.append((off, off + ln, text.encode()))
        out = bytearray()
        pos = 0
        for s, e, t in sorted(edits):
            if s < pos:
                problems.append(f"{rel}: overlapping replacements at byte {s}; skipped")
                continue
            out += data[pos:s] + t
            pos = e
        out += data[pos:]
        sf.write(out.decode("utf-8", "surrogateescape"))
        files += 1
        total += len(edits)
    log.append(f"clang: {total} replacements in {files} files")
    return problems


# ---- renaming by parts: each file's occurrences from one unit ----------------

def include_closure(tree, rel, cache):
    """Project files a file includes, followed transitively (itself included)."""
    if rel in cache:
        return cache[rel]
    inc_re = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
    seen, stack = set(), [rel]
    while stack:
        r = stack.pop()
        if r in seen or r not in tree.rels:
            continue
        seen.add(r)
        for i in inc_re.findall(tree.file(r).text):
            cand = os.path.normpath(os.path.join(os.path.dirname(r), i))
            stack.append(cand if cand in tree.rels else i)
    cache[rel] = seen
    return seen


def rename_by_parts(db, tree, entries, log, jobs=4, batch=60):
    """clang-rename for `entries`, cheaply: the time of a run grows with the
    number of names (each name is a walk over the whole unit), so every file
    is renamed from one unit only, with only the names it contains. Headers
    are renamed from the all-headers unit (in batches of names, in parallel);
    each .cpp from its own unit, with the names it holds whose class is
    visible there. Returns (merged replacements, problems)."""
    problems = []
    t0 = time.time()
    ids = {}
    for rel in tree.rels:
        ids[rel] = {t.text for t in tree.file(rel).toks if t.kind == "ident"}
    headers = [r for r in tree.rels if r.endswith((".h", ".hpp", ".inc")) and r in db.headers]
    in_headers = set().union(*(ids[h] for h in headers)) if headers else set()
    tasks = []  # (units, entries, files whose replacements count)
    hdr = [e for e in entries if e.last in in_headers]
    for k in range(0, len(hdr), batch):
        tasks.append(([db.all_headers], hdr[k:k + batch], set(os.path.join(tree.root, h) for h in headers)))
    cache = {}
    by_rel = {os.path.relpath(u, tree.root): u for u in db.units()}
    for rel, unit in sorted(by_rel.items()):
        if rel not in ids:
            continue
        names = ids[rel]
        closure_ids = set().union(*(ids.get(r, set()) for r in include_closure(tree, rel, cache)))
        es = [e for e in entries if e.last in names and
              (len(e.parts) == 1 or e.parts[-2] in closure_ids)]
        for k in range(0, len(es), batch):
            tasks.append(([unit], es[k:k + batch], {unit}))
    # the longest first
    tasks.sort(key=lambda t: -len(t[1]) - (200 if t[0][0] == db.all_headers else 0))
    log.append(f"clang: {len(tasks)} runs ({sum(len(t[1]) for t in tasks)} names in all), {jobs} at a time")
    merged = {}
    compile_errors = set()
    done = [0]

    def task(k, units, es):
        return _run(db, [(e.old, e.new) for e in es], units, f"part{k}")

    with concurrent.futures.ThreadPoolExecutor(jobs) as ex:
        futs = [ex.submit(task, k, units, es) for k, (units, es, _) in enumerate(tasks)]
        for (units, es, keep), f in zip(tasks, futs):
            reps, out, err, secs = f.result()
            compile_errors |= errors_of(err)
            for path, off, ln, text in reps:
                p = os.path.normpath(path if os.path.isabs(path) else os.path.join(db.work, path))
                if p not in keep:
                    continue
                merged.setdefault(p, {})
                key = (off, ln)
                if key in merged[p] and merged[p][key] != text:
                    problems.append(f"conflicting replacements at {p}:{off}: {merged[p][key]} / {text}")
                merged[p][key] = text
    log.append(f"clang: renaming runs took {time.time() - t0:.0f} s")
    if compile_errors:
        problems.append("units with compile errors (renames inside broken code may be missing): " +
                        ", ".join(sorted(os.path.relpath(x, tree.root) for x in compile_errors)))
    return merged, problems
