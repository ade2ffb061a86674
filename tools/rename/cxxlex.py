"""A small C++ lexer: enough to tell identifiers, string literals and comments apart.

Tokens keep their byte offsets into the text, so callers can rewrite a file by
replacing token spans from the end backwards.
"""
import re
from dataclasses import dataclass

IDENT, STRING, CHAR, COMMENT, NUMBER, PUNCT, PREPROC = (
    "ident", "string", "char", "comment", "number", "punct", "preproc")


@dataclass
class Token:
    kind: str
    text: str
    start: int
    end: int
    line: int


_IDENT_RE = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
_NUMBER_RE = re.compile(r"\.?[0-9](?:[eEpP][+-]|[A-Za-z0-9_.']|)*")
_RAW_RE = re.compile(r'(?:u8|u|U|L)?R"([^()\\ ]{0,16})\(')
_PREFIX_RE = re.compile(r'(?:u8|u|U|L)(?=["\'])')
_PUNCT3 = ("<<=", ">>=", "...", "->*", "<=>")
_PUNCT2 = ("::", "->", "++", "--", "<<", ">>", "<=", ">=", "==", "!=", "&&", "||",
           "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", ".*", "##")


def tokenize(text):
    """Returns the list of tokens of `text`. Preprocessor directive names
    (#include, #define, ...) come as one PREPROC token; the rest of the
    directive line is tokenised as ordinary code."""
    toks = []
    i, n, line = 0, len(text), 1
    at_line_start = True
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
            at_line_start = True
            continue
        if c in " \t\r\f\v":
            i += 1
            continue
        if c == "\\" and i + 1 < n and text[i + 1] == "\n":
            line += 1
            i += 2
            continue
        start, sline = i, line
        if c == "#" and at_line_start:
            m = re.compile(r"#\s*[A-Za-z_]*").match(text, i)
            i = m.end()
            toks.append(Token(PREPROC, text[start:i], start, i, sline))
            at_line_start = False
            # An #include's <path> is one token, so it is never read as code.
            if re.fullmatch(r"#\s*include", text[start:i]):
                m2 = re.compile(r"[ \t]*<[^>\n]*>").match(text, i)
                if m2:
                    i = m2.end()
                    toks.append(Token(STRING, text[m2.start():i].strip(), m2.start(), i, sline))
            continue
        at_line_start = False
        if text.startswith("//", i):
            j = i
            while True:
                k = text.find("\n", j)
                if k < 0:
                    k = n
                    break
                # A comment continued with a backslash runs on.
                if k > 0 and text[k - 1] == "\\":
                    j = k + 1
                    line += 1
                    continue
                break
            i = k
            toks.append(Token(COMMENT, text[start:i], start, i, sline))
            continue
        if text.startswith("/*", i):
            k = text.find("*/", i + 2)
            k = n if k < 0 else k + 2
            line += text.count("\n", i, k)
            i = k
            toks.append(Token(COMMENT, text[start:i], start, i, sline))
            continue
        m = _RAW_RE.match(text, i)
        if m:
            close = ")" + m.group(1) + '"'
            k = text.find(close, m.end())
            k = n if k < 0 else k + len(close)
            line += text.count("\n", i, k)
            i = k
            toks.append(Token(STRING, text[start:i], start, i, sline))
            continue
        m = _PREFIX_RE.match(text, i)
        j = m.end() if m else i
        if j < n and text[j] in "\"'":
            q = text[j]
            k = j + 1
            while k < n and text[k] != q and text[k] != "\n":
                k += 2 if text[k] == "\\" else 1
            k = min(k + 1, n)
            i = k
            toks.append(Token(STRING if q == '"' else CHAR, text[start:i], start, i, sline))
            continue
        if c.isalpha() or c == "_":
            m = _IDENT_RE.match(text, i)
            i = m.end()
            toks.append(Token(IDENT, text[start:i], start, i, sline))
            continue
        if c.isdigit() or (c == "." and i + 1 < n and text[i + 1].isdigit()):
            m = _NUMBER_RE.match(text, i)
            i = m.end()
            toks.append(Token(NUMBER, text[start:i], start, i, sline))
            continue
        for p in _PUNCT3 + _PUNCT2:
            if text.startswith(p, i):
                i += len(p)
                break
        else:
            i += 1
        toks.append(Token(PUNCT, text[start:i], start, i, sline))
    return toks


def string_body(tok):
    """The characters between the quotes of a plain string literal, or None
    for raw strings and literals with escapes."""
    t = tok.text
    m = _PREFIX_RE.match(t)
    if m:
        t = t[m.end():]
    if not (t.startswith('"') and t.endswith('"')) or len(t) < 2:
        return None
    body = t[1:-1]
    if "\\" in body:
        return None
    return body


def apply_edits(text, edits):
    """edits: list of (start, end, replacement). Overlapping edits are an error."""
    out = []
    pos = 0
    for s, e, r in sorted(edits):
        if s < pos:
            raise ValueError(f"overlapping edits at offset {s}")
        out.append(text[pos:s])
        out.append(r)
        pos = e
    out.append(text[pos:])
    return "".join(out)
