"""The program's source files and what the lexer sees in them."""
import os
import re

from cxxlex import IDENT, PUNCT, tokenize

# Folders holding the program's code, its tests and benchmarks.
CODE_DIRS = ("app", "device", "acquisition", "settings", "bridge", "scope", "generator",
             "recorder", "bode", "common", "platform", "controllib", "tests", "bench")
SOURCE_EXT = (".cpp", ".h", ".c", ".hpp", ".inc")


def source_files(root):
    """Relative paths of every C/C++ source and header under the code folders."""
    out = []
    for d in CODE_DIRS:
        base = os.path.join(root, d)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames[:] = sorted(x for x in dirnames if not x.startswith("build"))
            for f in sorted(filenames):
                if f.endswith(SOURCE_EXT):
                    out.append(os.path.relpath(os.path.join(dirpath, f), root))
    return out


class SourceFile:
    def __init__(self, root, rel):
        self.rel = rel
        self.path = os.path.join(root, rel)
        with open(self.path, encoding="utf-8", errors="surrogateescape") as f:
            self.text = f.read()
        self._toks = None

    @property
    def toks(self):
        if self._toks is None:
            self._toks = tokenize(self.text)
        return self._toks

    def write(self, text):
        with open(self.path, "w", encoding="utf-8", errors="surrogateescape") as f:
            f.write(text)
        self.text = text
        self._toks = None


class Tree:
    """Lazily loaded source files of a checkout."""

    def __init__(self, root):
        self.root = os.path.abspath(root)
        self.rels = source_files(self.root)
        self._files = {}

    def file(self, rel):
        if rel not in self._files:
            self._files[rel] = SourceFile(self.root, rel)
        return self._files[rel]

    def files(self):
        for rel in self.rels:
            yield self.file(rel)


_OPEN = {"(": ")", "[": "]", "{": "}"}
_CLOSE = {")": "(", "]": "[", "}": "{"}
_NOT_CALLS = {"if", "while", "for", "switch", "return", "sizeof", "alignof", "decltype",
              "catch", "static_assert", "noexcept", "requires"}


def _skip_template_back(toks, j):
    """toks[j] is '>' closing a template argument list: returns the index of the
    token before the matching '<'."""
    depth = 0
    while j >= 0:
        t = toks[j].text
        if t == ">":
            depth += 1
        elif t == ">>":
            depth += 2
        elif t == "<":
            depth -= 1
            if depth == 0:
                return j - 1
        elif t in (";", "{", "}"):
            return -1
        j -= 1
    return -1


def callee_before(toks, j):
    """toks[j] is the token before an opening parenthesis. Returns
    (function name, receiver) where the receiver is the identifier before
    '->' or '.' (or '::' qualifier), or (None, None) when the parenthesis
    does not start a call."""
    if j >= 0 and toks[j].text in (">", ">>"):
        j = _skip_template_back(toks, j)
    if j < 0 or toks[j].kind != IDENT or toks[j].text in _NOT_CALLS:
        return None, None
    name = toks[j].text
    recv = None
    if j >= 2 and toks[j - 1].text in ("->", ".", "::") and toks[j - 2].kind == IDENT:
        recv = toks[j - 2].text
    return name, recv


def _arg_index(toks, open_i, i):
    """Number of top-level commas between the opener toks[open_i] and token i."""
    depth, n = 0, 0
    for k in range(open_i + 1, i):
        t = toks[k].text
        if t in _OPEN:
            depth += 1
        elif t in _CLOSE:
            depth -= 1
        elif t == "," and depth == 0:
            n += 1
    return n


def _designator(toks, open_i, i):
    """`.field = "X"` inside braces: returns ".field", else None."""
    if i >= 3 and toks[i - 1].text == "=" and toks[i - 2].kind == IDENT and toks[i - 3].text == ".":
        return "." + toks[i - 2].text
    return None


def enclosing_context(toks, i):
    """Where the string token toks[i] sits, as a key "call:Name:argIndex"
    (the innermost call), "init:Name:field" (a braced initializer of the
    variable or type Name; field is the index of the innermost brace's element
    or the designator) or "other". The second value is the receiver of the
    call (`x->Name(...)`, `x.Name(...)`, `x::Name(...)`) or None."""
    depth = {"(": 0, "[": 0, "{": 0}
    inner_field = None
    j = i - 1
    while j >= 0:
        t = toks[j]
        if t.kind == PUNCT and t.text in _CLOSE:
            depth[_CLOSE[t.text]] += 1
        elif t.kind == PUNCT and t.text in _OPEN:
            if depth[t.text] > 0:
                depth[t.text] -= 1
            elif t.text == "(":
                name, recv = callee_before(toks, j - 1)
                if name:
                    return f"call:{name}:{_arg_index(toks, j, i)}", recv
            elif t.text == "{":
                if inner_field is None:
                    inner_field = _designator(toks, j, i) or str(_arg_index(toks, j, i))
                k = j - 1
                if k >= 0 and toks[k].text == "=":
                    k -= 1
                while k >= 0 and toks[k].text == "]":
                    while k >= 0 and toks[k].text != "[":
                        k -= 1
                    k -= 1
                if k >= 0 and toks[k].text == ":" and k >= 1 and toks[k - 1].kind == IDENT:
                    return f"for:{toks[k - 1].text}", None  # for (auto name : {...})
                if k >= 0 and toks[k].text in (">", ">>"):
                    k = _skip_template_back(toks, k)  # std::vector<std::string>{...}
                if k >= 0 and toks[k].text in ("{", ",", "(", "return"):
                    j -= 1
                    continue  # a nested row: the table's name is further out
                if k >= 0 and toks[k].kind == IDENT and toks[k].text not in (
                        "else", "do", "const", "override", "noexcept", "try", "final", "mutable"):
                    return f"init:{toks[k].text}:{inner_field}", None
                return "other", None
        j -= 1
    return "other", None


_DEF_RE_TOKS = None


def function_scopes(toks):
    """Maps token ranges to the class of the out-of-line member definition or
    the class body they sit in. Returns a list of (start_index, end_index,
    class_name)."""
    scopes = []
    n = len(toks)
    i = 0
    stack = []  # (kind, class or None) for each open brace
    pending_class = None
    pending_def = None
    while i < n:
        t = toks[i]
        if t.kind == IDENT and t.text in ("class", "struct") and i + 1 < n and toks[i + 1].kind == IDENT:
            # class X {  /  class X : public Y {   (not `class X;` nor `struct X* p`)
            k = i + 1
            while k + 1 < n and toks[k + 1].kind == IDENT and toks[k + 1].text == "final":
                k += 1
            if k + 1 < n and toks[k + 1].text in ("{", ":"):
                pending_class = toks[i + 1].text
        elif t.kind == IDENT and i + 3 < n and toks[i + 1].text == "::" and toks[i + 2].kind == IDENT \
                and toks[i + 3].text == "(" and not any(s[0] == "func" for s in stack) and pending_def is None \
                and (i == 0 or toks[i - 1].text != "::"):
            pending_def = t.text
        elif t.kind == IDENT and i + 4 < n and toks[i + 1].text == "::" and toks[i + 2].text == "~":
            if not any(s[0] == "func" for s in stack):
                pending_def = t.text
        elif t.text == ";" and not any(s[0] == "func" for s in stack):
            pending_def = None
            if pending_class and (not stack or stack[-1][0] != "pending"):
                pass
        elif t.text == "{":
            if pending_class:
                stack.append(("class", pending_class, i))
                pending_class = None
            elif pending_def:
                stack.append(("func", pending_def, i))
                pending_def = None
            else:
                stack.append(("other", None, i))
        elif t.text == "}":
            if stack:
                kind, cls, start = stack.pop()
                if cls:
                    scopes.append((start, i, cls))
        i += 1
    return scopes


def class_at(scopes, i):
    """The innermost class whose body or member definition holds token i."""
    best = None
    for s, e, cls in scopes:
        if s <= i <= e and (best is None or s > best[0]):
            best = (s, cls)
    return best[1] if best else None


def identifier_positions(sf, names):
    """Identifier tokens of file sf whose text is in names."""
    return [t for t in sf.toks if t.kind == IDENT and t.text in names]


_EXTERN_RE = re.compile(r"\bextern\s+(?:class\s+)?(\w+)\s*\*\s*(\w+)\s*;")


def global_pointer_types(tree):
    """Global window pointers declared `extern TFoo* Foo;` -> {"Foo": "TFoo"}."""
    out = {}
    for sf in tree.files():
        if sf.rel.endswith(".h"):
            for m in _EXTERN_RE.finditer(sf.text):
                out[m.group(2)] = m.group(1)
    return out
