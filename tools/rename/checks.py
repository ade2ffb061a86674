"""Checks of the table against the source tree, before and after applying it."""
import collections
import re

from cxxlex import IDENT, PUNCT
from table import Problem

# Class-library default names (a kind followed by a number) and the handlers
# named after them. Names with a meaningful digit (Ch1, CH2, x10, avx2) do not
# match: the number must follow one of these kinds.
DEFAULT_KINDS = (
    "T?Form", "Form_", "SpeedButton", "GrSpeedButton", "Timer", "Fasttimer", "FastTimer", "Panel", "Label",
    "Edit", "Button", "BitBtn", "Image", "TrackBar", "Memo", "CheckBox", "ComboBox", "GroupBox",
    "RadioButton", "RadioGroup", "OpenDialog", "SaveDialog", "ColorDialog", "PrintDialog",
    "PrinterSetupDialog", "FontDialog", "ScrollBar", "MainMenu", "PopupMenu", "MenuItem", "N",
    "Shape", "Bevel", "PaintBox", "StringGrid", "UpDown", "Splitter", "StatusBar", "ListBox",
    "T?BtnBottomDlg", "T?OKBottomDlg", "T?OKRightDlg", "T?Preview", "Chart", "Series",
)
DEFAULT_RE = re.compile(r"^(?:%s)_?\d+[A-Za-z_0-9]*$" % "|".join(DEFAULT_KINDS))


class ClassIndex:
    """Class bodies found by the lexer: name -> list of (file, first, last token
    index, bases, member identifiers)."""

    def __init__(self, tree):
        self.classes = collections.defaultdict(list)
        self.declared = collections.defaultdict(set)
        for sf in tree.files():
            toks = sf.toks
            n = len(toks)
            for i, t in enumerate(toks):
                if t.kind != IDENT or t.text not in ("class", "struct") or i + 1 >= n:
                    continue
                if toks[i + 1].kind != IDENT:
                    continue
                name = toks[i + 1].text
                k = i + 2
                if k < n and toks[k].text == "final":
                    k += 1
                bases = []
                if k < n and toks[k].text == ":":
                    k += 1
                    while k < n and toks[k].text not in ("{", ";"):
                        if toks[k].kind == IDENT and toks[k].text not in ("public", "private", "protected", "virtual"):
                            if k + 1 < n and toks[k + 1].text != "::":
                                bases.append(toks[k].text)
                        k += 1
                if k >= n or toks[k].text != "{":
                    continue
                depth, j = 0, k
                while j < n:
                    if toks[j].text == "{":
                        depth += 1
                    elif toks[j].text == "}":
                        depth -= 1
                        if depth == 0:
                            break
                    j += 1
                members = {toks[x].text for x in range(k, j) if toks[x].kind == IDENT}
                declared = set()
                d = 0
                for x in range(k + 1, j):
                    tx = toks[x].text
                    if tx in ("{", "(", "["):
                        d += 1
                    elif tx in ("}", ")", "]"):
                        d -= 1
                    elif d == 0 and toks[x].kind == IDENT and x + 1 < j and toks[x + 1].text in (";", ",", "(", "=", "{", "[") \
                            and toks[x - 1].text in ("*", "&", ",", ">") + tuple() or \
                            (d == 0 and toks[x].kind == IDENT and x + 1 < j and toks[x + 1].text in (";", ",", "(", "=", "{", "[")
                             and toks[x - 1].kind == IDENT and toks[x - 1].text not in ("return", "case", "goto")):
                        declared.add(tx)
                self.classes[name].append((sf.rel, k, j, bases, members))
                self.declared[name] |= declared

    def has(self, cls):
        return cls in self.classes

    def members(self, cls):
        out = set()
        for _, _, _, _, m in self.classes.get(cls, ()):
            out |= m
        return out

    def bases(self, cls, seen=None):
        seen = seen or set()
        out = []
        for _, _, _, b, _ in self.classes.get(cls, ()):
            for x in b:
                if x not in seen:
                    seen.add(x)
                    out.append(x)
                    out += self.bases(x, seen)
        return out


def identifier_files(tree):
    """identifier -> set of files where it appears as an identifier token."""
    where = collections.defaultdict(set)
    for sf in tree.files():
        for t in sf.toks:
            if t.kind == IDENT:
                where[t.text].add(sf.rel)
    return where


def check_entries(entries, tree, twin_pairs=(("TForm1", "TForm11"),)):
    """Problems of the table against the tree (lexical checks, no compiler)."""
    problems = []
    idx = ClassIndex(tree)
    where = identifier_files(tree)
    renamed_away = collections.defaultdict(set)  # scope -> former last names
    for e in entries:
        renamed_away[e.scope].add(e.last)

    # Former names that do not exist.
    for e in entries:
        if e.is_file:
            if e.path not in tree.rels:
                problems.append(Problem("error", "missing", f"{e.old} ({e.where()}): no file {e.path}"))
            elif e.last not in {t.text for t in tree.file(e.path).toks if t.kind == IDENT}:
                problems.append(Problem("error", "missing", f"{e.old} ({e.where()}): {e.last} is not in {e.path}"))
            continue
        if e.last not in where:
            problems.append(Problem("error", "missing", f"{e.old} ({e.where()}): no identifier {e.last} anywhere"))
            continue
        if len(e.parts) > 1:
            cls = e.parts[-2]
            if idx.has(cls):
                if e.last not in idx.members(cls):
                    owner = [b for b in idx.bases(cls) if e.last in idx.members(b)]
                    hint = f"; it is declared in base class {owner[0]}: write {owner[0]}::{e.last}" if owner else ""
                    problems.append(Problem("error", "missing", f"{e.old} ({e.where()}): {cls} does not declare {e.last}{hint}"))
            elif cls not in where:
                problems.append(Problem("error", "missing", f"{e.old} ({e.where()}): no class or namespace {cls}"))

    # A file-local name that other files use too (a member declared in a
    # header, say) must have lines for those files as well.
    local_files = collections.defaultdict(set)
    for e in entries:
        if e.is_file:
            local_files[e.last].add(e.path)
    for e in entries:
        if e.is_file and e.path.endswith(".h"):
            others = sorted(where.get(e.last, set()) - local_files[e.last])
            if others:
                problems.append(Problem("warning", "local", f"{e.old} ({e.where()}): {e.last} is also in {', '.join(others[:4])}, which have no line"))

    # Two former names becoming one new name in the same scope.
    by_scope_new = collections.defaultdict(list)
    for e in entries:
        by_scope_new[(e.scope, e.new)].append(e)
    for (scope, new), es in by_scope_new.items():
        olds = sorted({e.old for e in es})
        if len(olds) > 1:
            problems.append(Problem("error", "collision", f"{new} is the new name of {', '.join(olds)} ({', '.join(e.where() for e in es)})"))

    # A new name that already exists in the scope (and is not renamed away).
    for e in entries:
        if e.is_file:
            if e.path in tree.rels:
                names = {t.text for t in tree.file(e.path).toks if t.kind == IDENT}
                if e.new in names and e.new not in renamed_away[e.path]:
                    problems.append(Problem("warning", "exists", f"{e.old} -> {e.new} ({e.where()}): {e.new} already appears in {e.path}"))
            continue
        if len(e.parts) > 1 and idx.has(e.parts[-2]):
            cls = e.parts[-2]
            scopes = [cls] + idx.bases(cls)
            for s in scopes:
                prefix = "::".join(e.parts[:-2] + [s])
                if e.new in idx.members(s) and e.new not in renamed_away[prefix] and e.new != s:
                    problems.append(Problem("error", "exists", f"{e.old} -> {e.new} ({e.where()}): {s} already has a member {e.new}"))
        elif e.new in where and e.new not in renamed_away[e.scope]:
            # files where a file-local line renames that name away do not count
            files = sorted(f for f in where[e.new] if e.new not in renamed_away[f])
            if not files:
                continue
            problems.append(Problem("warning", "exists", f"{e.old} -> {e.new} ({e.where()}): {e.new} is already an identifier in {', '.join(files[:4])}{' ...' if len(files) > 4 else ''}"))

    # Twins (a control of the Big Screen control panel and the main window's
    # control of the same component name) must get the same new name.
    by_old = {e.old: e for e in entries}
    for a, b in twin_pairs:
        for e in entries:
            if len(e.parts) == 2 and e.parts[0] == a:
                t = by_old.get(f"{b}::{e.last}")
                if t and t.new != e.new:
                    problems.append(Problem("error", "twins", f"{e.old} -> {e.new} ({e.where()}) but {t.old} -> {t.new} ({t.where()}): twins need one name"))
                elif not t and e.last in idx.members(b):
                    problems.append(Problem("error", "twins", f"{e.old} -> {e.new} ({e.where()}): {b} also has {e.last}, which has no line"))
    return problems


def uncovered(entries, tree):
    """Class-library default names still declared or used in the code that no
    table line renames: identifier -> files."""
    covered = {e.last for e in entries}
    out = collections.defaultdict(set)
    for sf in tree.files():
        for t in sf.toks:
            if t.kind == IDENT and t.text not in covered and DEFAULT_RE.match(t.text):
                out[t.text].add(sf.rel)
    return out


# Digits that carry meaning in a member's name: channels, probe factors, zoom
# factors, instruction sets.
MEANINGFUL_DIGITS_RE = re.compile(r"^(?:[A-Za-z]*(?:[Cc][Hh][12]|x10|X10|x[1248]|Avx2|avx2|Avx512|avx512)[A-Za-z]*)$")


def uncovered_members(entries, tree, idx=None):
    """Members with a digit in their name, declared by the window classes
    (classes derived from Form), that no line renames: class -> names."""
    idx = idx or ClassIndex(tree)
    covered = {(e.parts[-2], e.last) for e in entries if len(e.parts) > 1}
    out = {}
    for cls in idx.classes:
        if "Form" not in idx.bases(cls) and cls != "Form":
            continue
        names = sorted(n for n in idx.declared.get(cls, ()) if re.search(r"\d", n)
                       and n != cls and (cls, n) not in covered and not MEANINGFUL_DIGITS_RE.match(n)
                       and not n.startswith(("int", "uint", "std")))
        if names:
            out[cls] = names
    return out


def leftovers(entries, tree):
    """Former names still present as identifiers after applying: list of
    (entry, file, line, text of the line, other) where `other` is the list of
    classes without a line that declare that name too (then the identifier is
    likely theirs and stays) or "plain" for a plain word (`note`, `Open`)."""
    qualified = collections.defaultdict(list)
    local = collections.defaultdict(list)
    for e in entries:
        if e.is_file:
            local[e.path].append(e)
        else:
            qualified[e.last].append(e)
    # A former name that is also the new name of another entry is no leftover.
    new_names = {e.new for e in entries}
    idx = ClassIndex(tree)
    declared_by = collections.defaultdict(set)
    for cls, names in idx.declared.items():
        for n in names:
            if n != cls:
                declared_by[n].add(cls)
    listed = collections.defaultdict(set)
    class_new = {e.old: e.new for e in entries if not e.is_file and len(e.parts) == 1}
    for e in entries:
        if len(e.parts) > 1:
            listed[e.last] |= {e.parts[-2], class_new.get(e.parts[-2], e.parts[-2])}

    def other(name):
        rest = sorted(declared_by[name] - listed[name])
        if rest:
            return rest
        if re.fullmatch(r"[A-Z]?[a-z]+", name):
            return "plain"
        return None

    out = []
    for sf in tree.files():
        lines = None
        for t in sf.toks:
            if t.kind != IDENT:
                continue
            hit = None
            if t.text in qualified and t.text not in new_names:
                hit = qualified[t.text][0]
            for e in local.get(sf.rel, ()):
                if e.last == t.text and t.text not in new_names:
                    hit = e
            if hit:
                if lines is None:
                    lines = sf.text.splitlines()
                out.append((hit, sf.rel, t.line, lines[t.line - 1].strip(), other(t.text) if not hit.is_file else None))
    return out
