#!/usr/bin/env python3
"""Applies the rename table docs/NAMES.md to the tree.

  names.py merge  FRAGMENT_DIR [--out docs/NAMES.md]    merge table fragments
  names.py check  [--table T | --fragments DIR] [--clang BUILD]   check a table
  names.py apply  --clang BUILD [--table T] [-j N]       rename everything
  names.py leftovers [--table T]                          former names still in the code
  names.py strings [--table T]                            show the string pass, change nothing

BUILD is a clang configure of the tree with compile_commands.json (see
tools/rename/README.md). Reports go to --report (default build dir/rename-report).
"""
import argparse
import collections
import glob
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import checks  # noqa: E402
import clangpass  # noqa: E402
import table  # noqa: E402
import textpass  # noqa: E402
from source_tree import Tree  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def fragment_files(d):
    return sorted(f for f in glob.glob(os.path.join(d, "*.txt")))


def load_fragments(d):
    entries, problems, by_source = [], [], []
    for f in fragment_files(d):
        es, ps, groups = table.read(f)
        entries += es
        problems += ps
        by_source.append((os.path.basename(f), groups))
    return entries, problems, by_source


def load(args):
    if getattr(args, "fragments", None):
        es, ps, _ = load_fragments(args.fragments)
    else:
        es, ps, _ = table.read(args.table)
    return es, ps


def write_report(path, title, lines):
    with open(path, "w") as f:
        f.write(f"# {title}\n\n")
        for line in lines:
            f.write(f"{line}\n")


def cmd_merge(args):
    entries, problems, by_source = load_fragments(args.fragments)
    problems += table.duplicates(entries)
    # Keep the first of exact duplicates, so the table has one line per name.
    seen = set()
    cleaned = []
    for source, groups in by_source:
        gs = []
        for title, es in groups:
            keep = [e for e in es if (e.old, e.new) not in seen]
            seen |= {(e.old, e.new) for e in keep}
            if keep:
                gs.append((title, keep))
        cleaned.append((source, gs))
    with open(args.out, "w") as f:
        f.write(table.render(cleaned))
    n = sum(len(es) for _, gs in cleaned for _, es in gs)
    print(f"merged {len(by_source)} fragments, {n} lines -> {args.out}")
    for p in problems:
        print(p)
    return 1 if any(p.severity == "error" for p in problems) else 0


def run_checks(entries, problems, tree, coverage=True):
    problems = list(problems) + table.duplicates(entries)
    entries = table.unique(entries)
    problems += checks.check_entries(entries, tree)
    cov = checks.uncovered(entries, tree) if coverage else {}
    return entries, problems, cov


def cmd_check(args):
    t0 = time.time()
    tree = Tree(args.root)
    entries, problems = load(args)
    entries, problems, cov = run_checks(entries, problems, tree)
    lines = [str(p) for p in sorted(problems, key=lambda p: (p.severity != "error", p.kind))]
    if args.clang:
        qualified = [e for e in entries if not e.is_file]
        lasts = {e.last for e in qualified}
        headers = [h for h in tree.rels if h.endswith(".h")
                   and any(t.kind == "ident" and t.text in lasts for t in tree.file(h).toks)]
        db = clangpass.Database(tree.root, args.clang, os.path.join(args.clang, "rename-work"), headers)
        log = []
        known, unknown = clangpass.resolve(db, qualified, log, jobs=args.jobs)
        homes, nowhere = clangpass.home_units(db, unknown, tree, log, args.jobs) if unknown else ({}, [])
        lines += log
        for e in nowhere:
            lines.append(f"error: [clang] clang finds no {e.old} ({e.where()})")
        for u, es in homes.items():
            lines.append(f"note: [clang] declared only in {os.path.relpath(u, tree.root)}: {', '.join(e.old for e in es)}")
    members = checks.uncovered_members(entries, tree)
    if members:
        lines.append("")
        lines.append("Members with a digit in their name, of window classes, that no line renames"
                     " (meaningful digits such as Ch1 or x10 are fine; the rest need a line):")
        for cls in sorted(members):
            lines.append(f"  {cls}: {' '.join(members[cls])}")
    if cov:
        lines.append("")
        lines.append(f"Class-library default names in the code that no line renames ({len(cov)}):")
        for name in sorted(cov):
            files = sorted(cov[name])
            lines.append(f"  {name}: {', '.join(files[:3])}{' ...' if len(files) > 3 else ''}")
    summary = (f"{len(entries)} lines; {sum(p.severity == 'error' for p in problems)} errors, "
               f"{sum(p.severity == 'warning' for p in problems)} warnings; {len(cov)} uncovered default names "
               f"({time.time() - t0:.0f} s)")
    lines.insert(0, summary)
    out = "\n".join(lines)
    if args.out:
        with open(args.out, "w") as f:
            f.write(out + "\n")
    print(out)
    return 1 if any(p.severity == "error" for p in problems) else 0


def text_passes(entries, tree, report, steps, log):
    idx = checks.ClassIndex(tree)
    edits = textpass.Edits()
    if "local" in steps:
        textpass.local_pass(entries, tree, edits, log)
    if "strings" in steps:
        changed, review = textpass.string_pass(entries, tree, edits, idx)
        write_report(os.path.join(report, "strings_changed.txt"), "Strings renamed with the component or handler they name",
                     [f"{f}:{l}  {ctx}  \"{old}\" -> \"{new}\"" for f, l, ctx, old, new in changed])
        write_report(os.path.join(report, "strings_review.txt"), "Strings equal to a former name, left as they are",
                     [f"{f}:{l}  {ctx}  \"{old}\"  ({why})" for f, l, ctx, old, why in review])
        log.append(f"strings: {len(changed)} renamed, {len(review)} left for review")
    if "comments" in steps:
        count, review = textpass.comment_pass(entries, tree, edits, idx)
        review.sort(key=lambda r: r[3].startswith("plain word"))  # English prose words last
        write_report(os.path.join(report, "comments_review.txt"), "Former names in comments, left as they are",
                     [f"{f}:{l}  {name}  ({why})" for f, l, name, why in review])
        log.append(f"comments: {sum(count.values())} names changed, {len(review)} left for review")
    if "docs" in steps:
        docs = [os.path.relpath(f, tree.root) for f in sorted(glob.glob(os.path.join(tree.root, "docs", "*.md")))
                if os.path.basename(f) != "NAMES.md"]
        tree.rels += [d for d in docs if d not in tree.rels]
        count, review = textpass.document_pass(entries, tree, edits, idx, docs)
        write_report(os.path.join(report, "docs_review.txt"), "Former names in docs/, left as they are",
                     [f"{f}:{l}  {name}  ({why})" for f, l, name, why in review])
        log.append(f"docs: {sum(count.values())} names changed, {len(review)} left for review")
    n = edits.apply(tree)
    log.append(f"text passes changed {n} files")


def cmd_apply(args):
    t0 = time.time()
    tree = Tree(args.root)
    report = args.report or os.path.join(args.clang, "rename-report")
    os.makedirs(report, exist_ok=True)
    entries, problems = load(args)
    entries, problems, _ = run_checks(entries, problems, tree, coverage=False)
    errors = [p for p in problems if p.severity == "error"]
    write_report(os.path.join(report, "check.txt"), "Table check", [str(p) for p in problems])
    log = [f"table: {len(entries)} lines, {len(errors)} errors, {len(problems) - len(errors)} warnings"]
    if errors and not args.force:
        print("\n".join(str(p) for p in errors))
        print("the table has errors: fix them or pass --force")
        return 1
    steps = set(args.steps.split(","))
    t1 = time.time()
    text_passes(entries, tree, report, steps, log)
    log.append(f"text passes took {time.time() - t1:.0f} s")
    print("\n".join(log))
    clang_problems = []
    tree = Tree(args.root)  # files changed on disk
    lexical, semantic = textpass.split_lexical(entries, tree, checks.DEFAULT_RE, checks.ClassIndex(tree))
    if not args.by_token:
        semantic, lexical = semantic + lexical, []
    log.append(f"split: {len(lexical)} names by token, {len(semantic)} by clang")
    if "clang" in steps and semantic:
        t2 = time.time()
        # The all-headers unit holds only the headers with a name to rename
        # (a unit's cost grows with its size: Qt and GoogleTest stay out
        # unless needed).
        lasts = {e.last for e in semantic}
        headers = [h for h in tree.rels if h.endswith(".h")
                   and any(t.kind == "ident" and t.text in lasts for t in tree.file(h).toks)]
        db = clangpass.Database(tree.root, args.clang, os.path.join(args.clang, "rename-work"), headers)
        clog = [f"clang: the all-headers unit includes {len(headers)} headers"]
        merged, clang_problems = clangpass.rename_by_parts(db, tree, semantic, clog, jobs=args.jobs)
        clang_problems += clangpass.apply(merged, tree, entries, clog)
        clog.append(f"clang pass took {time.time() - t2:.0f} s")
        print("\n".join(clog), flush=True)
        log += clog
    if "clang" in steps and lexical:
        t3 = time.time()
        tree = Tree(args.root)
        edits = textpass.Edits()
        count = textpass.lexical_pass(lexical, tree, edits)
        edits.apply(tree)
        write_report(os.path.join(report, "by_token.txt"), "Names renamed as whole tokens",
                     [f"{e.old} -> {e.new}: {count[e.last]} tokens" for e in lexical])
        log.append(f"by token: {sum(count.values())} tokens of {len(lexical)} names ({time.time() - t3:.0f} s)")
    write_report(os.path.join(report, "clang_problems.txt"), "Problems of the clang pass", clang_problems)
    tree = Tree(args.root)
    if "dependent" in steps:
        edits = textpass.Edits()
        changed, left = textpass.dependent_pass(entries, tree, edits, checks.ClassIndex(tree))
        edits.apply(tree)
        write_report(os.path.join(report, "dependent.txt"), "Members named through a template parameter",
                     [f"{f}:{l}  {old} -> {new}" for f, l, old, new in changed] +
                     [f"{f}:{l}  {old}  LEFT ({why})" for f, l, old, why in left])
        log.append(f"template members: {len(changed)} renamed, {len(left)} left (dependent.txt)")
        tree = Tree(args.root)
    left = checks.leftovers(entries, tree)
    write_report(os.path.join(report, "leftovers.txt"), "Former names still in the code", leftover_lines(left))
    misses = [x for x in left if not x[4]]
    log.append(f"leftovers: {len(misses)} identifiers to look at, {len(left) - len(misses)} likely other entities (leftovers.txt)")
    log.append(f"apply took {time.time() - t0:.0f} s")
    write_report(os.path.join(report, "log.txt"), "Log", log)
    for p in clang_problems:
        print("problem:", p)
    print(f"leftovers: {len(left)}; total {time.time() - t0:.0f} s; reports in {report}")
    return 0


def leftover_lines(left):
    """Likely misses first; then names that other classes declare too, or
    plain words, grouped by name (their uses are probably not the renamed
    member's)."""
    out = [f"{f}:{l}  {e.last} ({e.old} -> {e.new})  | {text}" for e, f, l, text, other in left if not other]
    groups = collections.defaultdict(list)
    for e, f, l, text, other in left:
        if other:
            groups[(e.last, "plain word" if other == "plain" else "also declared by " + ", ".join(other))].append(f"{f}:{l}")
    if groups:
        out.append("")
        out.append("Probably other entities of the same name (left on purpose):")
        for (name, why), places in sorted(groups.items()):
            out.append(f"  {name} ({why}): {len(places)} uses, e.g. {', '.join(places[:3])}")
    return out


def cmd_leftovers(args):
    tree = Tree(args.root)
    entries, _ = load(args)
    entries = table.unique(entries)
    left = checks.leftovers(entries, tree)
    for line in leftover_lines(left):
        print(line)
    cov = checks.uncovered(entries, tree)
    for name in sorted(cov):
        print(f"uncovered default name {name}: {', '.join(sorted(cov[name])[:3])}")
    misses = [x for x in left if not x[4]]
    print(f"{len(misses)} leftovers to look at, {len(left) - len(misses)} probably other entities; "
          f"{len(cov)} uncovered default names")
    return 1 if misses else 0


def cmd_strings(args):
    tree = Tree(args.root)
    entries, _ = load(args)
    entries = table.unique(entries)
    idx = checks.ClassIndex(tree)
    changed, review = textpass.string_pass(entries, tree, textpass.Edits(), idx)
    for f, l, ctx, old, new in changed:
        print(f"change {f}:{l}  {ctx}  \"{old}\" -> \"{new}\"")
    for f, l, ctx, old, why in review:
        print(f"review {f}:{l}  {ctx}  \"{old}\"  ({why})")
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--root", default=ROOT, help="the checkout (default: this tool's)")
    sub = ap.add_subparsers(dest="cmd", required=True)

    m = sub.add_parser("merge")
    m.add_argument("fragments")
    m.add_argument("--out", default=os.path.join(ROOT, "docs", "NAMES.md"))

    for name in ("check", "apply", "leftovers", "strings"):
        p = sub.add_parser(name)
        p.add_argument("--table", default=os.path.join(ROOT, "docs", "NAMES.md"))
        p.add_argument("--fragments", help="check the *.txt fragments of this folder instead of the table")
        p.add_argument("-j", "--jobs", type=int, default=4)
        if name == "check":
            p.add_argument("--clang", help="clang build folder: also look every name up with clang")
            p.add_argument("--out", help="write the report here too")
        if name == "apply":
            p.add_argument("--clang", required=True, help="clang build folder with compile_commands.json")
            p.add_argument("--report")
            p.add_argument("--steps", default="local,strings,comments,docs,clang,dependent")
            p.add_argument("--force", action="store_true", help="apply even if the table check finds errors")
            p.add_argument("--by-token", action=argparse.BooleanOptionalAction, default=True,
                           help="rename distinctive, unambiguous names as whole tokens (default) instead of with clang")
    args = ap.parse_args()
    return {"merge": cmd_merge, "check": cmd_check, "apply": cmd_apply,
            "leftovers": cmd_leftovers, "strings": cmd_strings}[args.cmd](args)


if __name__ == "__main__":
    sys.exit(main())
