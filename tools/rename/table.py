"""The rename table (docs/NAMES.md and the fragment files it is merged from).

A line is `former new`, whitespace-separated. The former name is either a
qualified C++ name (`TForm1`, `TForm1::SpeedButton25Click`, `scope::foo`,
`Form1`) or `path/file.cpp:name` for a name clang cannot reach by a qualified
name (locals, parameters, file-local functions): that one is renamed as a
whole token in that file only. Lines starting with `#` and blank lines are
comments; a `#` line before a run of entries titles that group.
"""
import re
from dataclasses import dataclass, field

IDENT_RE = re.compile(r"[A-Za-z_][A-Za-z0-9_]*$")
QUALIFIED_RE = re.compile(r"(?:[A-Za-z_][A-Za-z0-9_]*::)*[A-Za-z_][A-Za-z0-9_]*$")
FILE_RE = re.compile(r"([A-Za-z0-9_./-]+\.(?:cpp|h|c|hpp|inc)):([A-Za-z_][A-Za-z0-9_]*)$")

CPP_KEYWORDS = set("""alignas alignof and and_eq asm auto bitand bitor bool break case catch char
char8_t char16_t char32_t class compl concept const consteval constexpr constinit const_cast
continue co_await co_return co_yield decltype default delete do double dynamic_cast else enum
explicit export extern false float for friend goto if inline int long mutable namespace new
noexcept not not_eq nullptr operator or or_eq private protected public register
reinterpret_cast requires return short signed sizeof static static_assert static_cast struct
switch template this thread_local throw true try typedef typeid typename union unsigned using
virtual void volatile wchar_t while xor xor_eq final override""".split())


@dataclass
class Entry:
    old: str            # as written: qualified name or path:name
    new: str
    source: str         # file the line came from
    line: int
    group: str = ""
    path: str = None    # for file-local entries
    parts: list = field(default_factory=list)

    @property
    def is_file(self):
        return self.path is not None

    @property
    def last(self):
        return self.parts[-1]

    @property
    def scope(self):
        """Qualifier of a qualified entry ('' for globals), or the path."""
        return self.path if self.is_file else "::".join(self.parts[:-1])

    def where(self):
        return f"{self.source}:{self.line}"


@dataclass
class Problem:
    severity: str   # "error" (the apply step refuses) or "warning" / "note"
    kind: str
    message: str

    def __str__(self):
        return f"{self.severity}: [{self.kind}] {self.message}"


def parse(text, source):
    """Returns (entries, problems, groups) where groups is a list of
    (title, [entries]) in file order."""
    entries, problems, groups = [], [], []
    title = ""
    current = None
    for no, raw in enumerate(text.splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("```"):
            continue
        if line.startswith("#"):
            t = line.lstrip("#").strip()
            if t:
                title = t
                current = None
            continue
        fields = line.split()
        if len(fields) != 2:
            problems.append(Problem("error", "syntax", f"{source}:{no}: expected `former new`: {raw!r}"))
            continue
        old, new = fields
        e = Entry(old, new, source, no, title)
        m = FILE_RE.match(old)
        if m:
            e.path = m.group(1)
            e.parts = [m.group(2)]
        elif QUALIFIED_RE.match(old):
            e.parts = old.split("::")
        else:
            problems.append(Problem("error", "syntax", f"{source}:{no}: former name is neither a qualified name nor path:name: {old!r}"))
            continue
        if not IDENT_RE.match(new) or new in CPP_KEYWORDS:
            problems.append(Problem("error", "syntax", f"{source}:{no}: new name is not an identifier: {new!r}"))
            continue
        if old == new or e.last == new:
            problems.append(Problem("warning", "syntax", f"{source}:{no}: {old} is renamed to itself"))
            continue
        entries.append(e)
        if current is None:
            current = (title, [])
            groups.append(current)
        current[1].append(e)
    return entries, problems, groups


def read(path):
    with open(path, encoding="utf-8") as f:
        return parse(f.read(), path)


def duplicates(entries):
    """Same former name twice: an error when the new names differ."""
    problems = []
    seen = {}
    for e in entries:
        key = e.old
        if key in seen:
            f = seen[key]
            if f.new != e.new:
                problems.append(Problem("error", "conflict",
                                        f"{e.old}: {f.new} ({f.where()}) vs {e.new} ({e.where()})"))
            else:
                problems.append(Problem("warning", "duplicate", f"{e.old} {e.new}: {f.where()} and {e.where()}"))
        else:
            seen[key] = e
    return problems


def unique(entries):
    """Entries with duplicates (same former and new name) dropped."""
    out, seen = [], set()
    for e in entries:
        if (e.old, e.new) not in seen:
            seen.add((e.old, e.new))
            out.append(e)
    return out


HEADER = """\
# Former and new names of renamed identifiers
#
# One line per renamed identifier: `former-name new-name`, whitespace-separated.
# Members are qualified by the class that declares them (`TForm1::SpeedButton25Click`);
# `path/file.cpp:name` is a name local to that file. tools/rename/names.py applies this table.
"""


def render(groups_by_source):
    """groups_by_source: list of (source name, [(title, [entries])])."""
    out = [HEADER]
    for source, groups in groups_by_source:
        out.append(f"\n## {source}\n")
        for title, es in groups:
            if title:
                out.append(f"\n# {title}\n")
            width = max(len(e.old) for e in es)
            for e in es:
                out.append(f"{e.old.ljust(width)}  {e.new}\n")
    return "".join(out)
