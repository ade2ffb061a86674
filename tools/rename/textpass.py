"""Renames done on the text: file-local names, component-name strings, comments."""
import collections
import os
import re

from cxxlex import COMMENT, IDENT, STRING, PUNCT, apply_edits, string_body
from source_tree import class_at, enclosing_context, function_scopes, global_pointer_types

HERE = os.path.dirname(os.path.abspath(__file__))


class Edits:
    """Edits per file, applied at once; an edit is (start, end, text)."""

    def __init__(self):
        self.by_file = collections.defaultdict(dict)

    def add(self, rel, start, end, text):
        self.by_file[rel][(start, end)] = text

    def apply(self, tree):
        changed = 0
        for rel, edits in sorted(self.by_file.items()):
            sf = tree.file(rel)
            sf.write(apply_edits(sf.text, [(s, e, t) for (s, e), t in edits.items()]))
            changed += 1
        return changed


def local_pass(entries, tree, edits, log):
    """`path:name new`: every identifier token `name` in that file (code and
    comments, not strings)."""
    by_file = collections.defaultdict(dict)
    for e in entries:
        if e.is_file:
            by_file[e.path][e.last] = e.new
    for rel, names in by_file.items():
        if rel not in tree.rels:
            log.append(f"local: no file {rel}")
            continue
        sf = tree.file(rel)
        count = collections.Counter()
        for t in sf.toks:
            if t.kind == IDENT and t.text in names:
                edits.add(rel, t.start, t.end, names[t.text])
                count[t.text] += 1
            elif t.kind == COMMENT:
                for m in re.finditer(r"\b[A-Za-z_]\w*\b", t.text):
                    if m.group(0) in names:
                        edits.add(rel, t.start + m.start(), t.start + m.end(), names[m.group(0)])
                        count[m.group(0)] += 1
        for name in names:
            log.append(f"local: {rel}:{name} -> {names[name]}: {count[name]} tokens")


def load_contexts(path=None):
    out = []
    with open(path or os.path.join(HERE, "string_contexts.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.split("\t")
            out.append((re.compile(parts[0].strip()), parts[1].split() if len(parts) > 1 else []))
    return out


# The Big Screen control panel finds its controls' twins on the main window by
# component name and copies the main window's menu items by item name, so a
# name seen in one of them may be the other's.
TWINS = {"TForm11": ["TForm1"], "TForm1": ["TForm11"]}


class Resolver:
    """Maps a former unqualified name, seen at some place, to its new name."""

    def __init__(self, entries, class_index):
        self.by_last = collections.defaultdict(list)
        for e in entries:
            if not e.is_file:
                self.by_last[e.last].append(e)
        self.idx = class_index
        # Class names in either spelling, so the pass works before or after
        # the classes themselves are renamed.
        self.class_old = {}
        for e in entries:
            if not e.is_file and self.idx.has(e.last):
                self.class_old[e.new] = e.last

    def candidates(self, name):
        return self.by_last.get(name, [])

    def owner_of(self, e):
        """The class (or enum, or namespace) an entry belongs to, None for globals."""
        return e.parts[-2] if len(e.parts) > 1 else None

    def resolve(self, name, owner_classes, strict=True):
        """(new name, None) or (None, reason). A member's line applies where
        the owner class (or a class derived from it) is known to be its class;
        where no owner is known, only when `strict` is off and every line for
        the name agrees. Lines for globals apply everywhere."""
        cands = self.candidates(name)
        if not cands:
            return None, "not a former name"
        owners = set()
        for cls in owner_classes:
            if cls:
                cls = self.class_old.get(cls, cls)
                for c in [cls] + TWINS.get(cls, []):
                    owners |= {c, *self.idx.bases(c)}
        news = {e.new for e in cands if self.owner_of(e) is None}
        if owners:
            news |= {e.new for e in cands if self.owner_of(e) in owners}
        elif not strict:
            news |= {e.new for e in cands}
        if len(news) == 1:
            return news.pop(), None
        lines = ", ".join(f"{e.old}->{e.new}" for e in cands)
        if not news:
            where = "owner " + "/".join(sorted(owners)) if owners else "owner unknown"
            return None, f"{where}; lines: {lines}"
        return None, f"ambiguous ({'/'.join(sorted(owners)) or 'owner unknown'}): {lines}"


def _receiver_classes(toks, i, pointers):
    """Classes of the global window pointers in the receiver chain of the call
    holding toks[i] (`Form11->MainMenu1->Find("X")` gives Form11's class)."""
    out = []
    # find the call's name: walk back to the unmatched '('
    depth, j = 0, i - 1
    while j >= 0:
        t = toks[j].text
        if t in (")", "]", "}"):
            depth += 1
        elif t in ("(", "[", "{"):
            if depth == 0:
                break
            depth -= 1
        j -= 1
    k = j - 1
    while k >= 2 and toks[k].kind == IDENT and toks[k - 1].text in ("->", ".", "::"):
        k -= 2
        if toks[k].kind == IDENT and toks[k].text in pointers:
            out.append(pointers[toks[k].text])
    return out


def string_pass(entries, tree, edits, class_index, contexts=None):
    """Component-name strings in recognised contexts. Returns (changed,
    review): lists of (file, line, context, text, new or reason)."""
    contexts = contexts or load_contexts()
    res = Resolver(entries, class_index)
    pointers = global_pointer_types(tree)
    for e in entries:  # pointers keep working after the rename
        if not e.is_file and e.last in pointers:
            pointers[e.new] = pointers[e.last]
    changed, review = [], []
    for sf in tree.files():
        toks = sf.toks
        scopes = None
        for i, t in enumerate(toks):
            if t.kind != STRING:
                continue
            body = string_body(t)
            if not body or not res.candidates(body):
                continue
            ctx, _ = enclosing_context(toks, i)
            key = f"{sf.rel}|{ctx}"
            match = [(rx, cls) for rx, cls in contexts if rx.search(key)]
            if not match:
                review.append((sf.rel, t.line, ctx, body, "context not recognised"))
                continue
            if scopes is None:
                scopes = function_scopes(toks)
            owners = [c for _, cls in match for c in cls] + _receiver_classes(toks, i, pointers) + [class_at(scopes, i)]
            new, why = res.resolve(body, owners, strict=bool([o for o in owners if o]))
            if not new:
                review.append((sf.rel, t.line, ctx, body, why))
                continue
            q = t.text.index('"')
            edits.add(sf.rel, t.start + q + 1, t.end - 1, new)
            changed.append((sf.rel, t.line, ctx, body, new))
    return changed, review


# A lowercase former name in a comment is changed unless it is one of these
# words, which prose uses too (Finnish routine names are not).
ENGLISH = set("""window note measure curve exit open save duration multi data value values file
files time text line lines level start stop run read write draw print show hide close clear set
get test demo table tables step mode item items list name names panel button timer image label
edit menu form main help about color colors colour colours screen scope trace traces grid cursor
cursors delay count index size width height left right top bottom min max sweep wave waves
signal sample samples record records offset range zoom view options window windows""".split())

_WORD_RE = re.compile(r"(?:\b([A-Za-z_]\w*)::)?\b([A-Za-z_]\w*)\b")
_PLAIN_RE = re.compile(r"[A-Z]?[a-z]+$")


def _comment_words(res, rel, text, base, owners_at, edits, count, review, first_line=1):
    """The word renames of one comment (or document) `text` at offset `base`."""
    for m in _WORD_RE.finditer(text):
        name = m.group(2)
        if not res.candidates(name):
            continue
        qual = m.group(1)
        owners = [qual] if qual else owners_at()
        new, why = res.resolve(name, owners, strict=False)
        line = first_line + text.count("\n", 0, m.start(2))
        if not new:
            review.append((rel, line, name, why))
            continue
        if _PLAIN_RE.match(name) and not (name.islower() and name not in ENGLISH):
            before = text[:m.start(2)]
            after = text[m.end(2):]
            codeish = (qual is not None or before.endswith(("->", ".", "`", "&")) or
                       after.startswith(("(", "`", "->")))
            if not codeish:
                review.append((rel, line, name, f"plain word, left as is (would be {new})"))
                continue
        edits.add(rel, base + m.start(2), base + m.end(2), new)
        count[name] += 1
        # `TForm1::X`: the class part is a former name too
        if qual:
            qnew, _ = res.resolve(qual, [], strict=False)
            if qnew and res.idx.has(qual):
                edits.add(rel, base + m.start(1), base + m.end(1), qnew)
                count[qual] += 1


def document_pass(entries, tree, edits, class_index, docs):
    """Former names in documents (docs/*.md): as in comments."""
    res = Resolver(entries, class_index)
    count = collections.Counter()
    review = []
    for rel in docs:
        sf = tree.file(rel)
        _comment_words(res, rel, sf.text, 0, lambda: [], edits, count, review)
    return count, review


def comment_pass(entries, tree, edits, class_index):
    """Former names in comments. A name becomes its new name when every table
    line with that unqualified name gives the same new name (or a `Class::`
    before it decides). A capitalised plain word (`Trigger`) or an English one
    (`window`) is changed only where it reads as code: `name(`, `X::name`,
    `->name`, `.name`, or in backquotes. Returns (changed count by name,
    review list)."""
    res = Resolver(entries, class_index)
    local = {(e.path, e.last) for e in entries if e.is_file}
    count = collections.Counter()
    review = []
    for sf in tree.files():
        scopes = []
        for ti, t in enumerate(sf.toks):
            if t.kind != COMMENT:
                continue
            def owners_at(ti=ti, sf=sf):
                if not scopes:
                    scopes.append(function_scopes(sf.toks))
                return [class_at(scopes[0], ti)]

            skip = {name for (path, name) in local if path == sf.rel}
            sub_edits = Edits()
            _comment_words(res, sf.rel, t.text, t.start, owners_at, sub_edits, count, review, t.line)
            for (s0, e0), txt in sub_edits.by_file[sf.rel].items():
                if sf.text[s0:e0] not in skip:
                    edits.add(sf.rel, s0, e0, txt)
    return count, review


def _prev_code(toks, i):
    """Text of the token before toks[i], comments and directives skipped."""
    j = i - 1
    while j >= 0 and toks[j].kind in (COMMENT, "preproc"):
        j -= 1
    return toks[j].text if j >= 0 else None


def _template_ranges(toks):
    """Token index ranges of top-level declarations that start with `template`."""
    out = []
    depth, i, n = 0, 0, len(toks)
    while i < n:
        t = toks[i].text
        if t == "{":
            depth += 1
        elif t == "}":
            depth -= 1
        elif t == "template" and toks[i].kind == IDENT and _prev_code(toks, i) in (None, ";", "}", "{", ":"):
            start, d, j = i, 0, i
            while j < n:
                x = toks[j].text
                if x == "{":
                    d += 1
                elif x == "}":
                    d -= 1
                    if d == 0:
                        break
                elif x == ";" and d == 0:
                    break
                j += 1
            out.append((start, j))
            i = j
        i += 1
    return out


def dependent_pass(entries, tree, edits, class_index, contexts=None):
    """Members named through a template parameter (`&F::SpeedButton28`,
    `f.SpeedButton28` in a template), which clang cannot resolve: renamed
    where every line for the name agrees, or the classes string_contexts.txt
    gives for the file decide. Returns the changes and the ones left."""
    res = Resolver(entries, class_index)
    contexts = contexts if contexts is not None else load_contexts()
    changed, left = [], []
    for sf in tree.files():
        toks = sf.toks
        ranges = None
        # a file whose code serves known classes (string_contexts.txt lines
        # that match the file with an empty context)
        owners = [c for rx, cls in contexts if rx.search(f"{sf.rel}|") for c in cls]
        for i, t in enumerate(toks):
            if t.kind != IDENT or not res.candidates(t.text) or i == 0:
                continue
            if toks[i - 1].text not in ("::", ".", "->"):
                continue
            if ranges is None:
                ranges = _template_ranges(toks)
            if not any(s <= i <= e for s, e in ranges):
                continue
            if toks[i - 1].text == "::" and i >= 2 and class_index.has(toks[i - 2].text):
                continue  # a real class: clang's business
            new, why = res.resolve(t.text, owners, strict=bool(owners))
            if new:
                edits.add(sf.rel, t.start, t.end, new)
                changed.append((sf.rel, t.line, t.text, new))
            else:
                left.append((sf.rel, t.line, t.text, why))
    return changed, left


_DISTINCT_RE = re.compile(r"[0-9_]")


def split_lexical(entries, tree, default_re, class_index=None):
    """Qualified entries that a whole-token rename handles exactly, and the
    rest (for clang). A former name goes by token when every line for it gives
    the same new name, the name is distinctive (a class-library default, or a
    digit or underscore in it: it names nothing else), and the new name is
    fresh: no identifier of the tree has it yet, and no other former name
    becomes it. Such a rename relabels one token everywhere, so the code means
    what it meant."""
    q = [e for e in entries if not e.is_file]
    news_of = collections.defaultdict(set)
    olds_of_new = collections.defaultdict(set)
    for e in q:
        news_of[e.last].add(e.new)
        olds_of_new[e.new].add(e.last)
    existing = set()
    for sf in tree.files():
        existing |= {t.text for t in sf.toks if t.kind == IDENT}
    formers = set(news_of)
    # Classes that declare a member of that name: all of them must have lines.
    idx = class_index
    declared_by = collections.defaultdict(set)
    for cls, names in idx.declared.items():
        for n in names:
            declared_by[n].add(cls)
    listed = collections.defaultdict(set)
    for e in q:
        listed[e.last].add(e.parts[-2] if len(e.parts) > 1 else "")
    lexical, semantic = [], []
    for e in q:
        ok = (len(news_of[e.last]) == 1 and (default_re.match(e.last) or _DISTINCT_RE.search(e.last))
              and (e.new not in existing or e.new in formers) and len(olds_of_new[e.new]) == 1
              and not (declared_by[e.last] - listed[e.last] - {e.last}))
        (lexical if ok else semantic).append(e)
    return lexical, semantic


def lexical_pass(entries, tree, edits):
    """Whole-token renames of identifiers (code only; comments and strings
    have their own passes). Returns the count of tokens by name."""
    names = {e.last: e.new for e in entries}
    count = collections.Counter()
    for sf in tree.files():
        for t in sf.toks:
            if t.kind == IDENT and t.text in names:
                edits.add(sf.rel, t.start, t.end, names[t.text])
                count[t.text] += 1
    return count
