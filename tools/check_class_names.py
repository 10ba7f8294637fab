#!/usr/bin/env python3
"""Finds class names defined twice in the sources of the host and the modules.

Two classes of one name in one namespace stay apart at link time only
because the modules hide their symbols; grep, a debugger and the reader see
one name for two things, and a fix made in one misses the other. A class of
an anonymous namespace is its file's own and is not counted; classes nested
in a class or a function are named through it and are not counted either.

Usage: check_class_names.py FOLDER... | --self-test
"""
import collections
import re
import sys

import check_headers

# Comments, then literals (raw strings first), then the tokens the scan needs.
_COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
_LITERAL = re.compile(r'R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
_TOKEN = re.compile(r'""|::|[A-Za-z_]\w*|\S')

_CLASS_KEYS = {"class", "struct", "union"}
# Words that may stand between the key and the name of a definition.
_SPECIFIERS = {"final", "alignas"}
# A linkage block names no scope.
_EXTERN_BLOCK = "extern"


def _tokens(text):
    text = _COMMENT.sub(" ", text)
    text = _LITERAL.sub(' "" ', text)
    # Preprocessor lines: include paths and macro bodies are no declarations.
    text = re.sub(r'^[ \t]*#(?:[^\n]*\\\n)*[^\n]*', " ", text, flags=re.M)
    return _TOKEN.findall(text)


def _class_head(tokens, start):
    """The name a class key at `start` defines, or None for a mention."""
    if start > 0 and tokens[start - 1] in ("enum", "friend", "<", ",", "typename", "template"):
        return None
    names = []
    for token in tokens[start + 1:]:
        if token in ("{", ":"):
            return names[-1] if names else None
        if token == "(":  # a macro such as alignas(...) or an attribute
            continue
        if re.match(r'[A-Za-z_]\w*$', token):
            if token not in _SPECIFIERS:
                names.append(token)
            continue
        if token in (")", "[", "]"):
            continue
        return None
    return None


def definitions(text):
    """The qualified names of the classes a source defines at namespace scope."""
    tokens = _tokens(text)
    scopes = []  # namespace names, "" for an anonymous one, None for any other block
    pending_namespace = None
    pending_class = None
    found = []
    for index, token in enumerate(tokens):
        if token == "namespace" and (index == 0 or tokens[index - 1] != "using"):
            pending_namespace = []
            continue
        if pending_namespace is not None:
            if token == "{":
                scopes.append("::".join(pending_namespace) if pending_namespace else "")
                pending_namespace = None
            elif token in (";", "="):
                pending_namespace = None
            elif token != "::":
                pending_namespace.append(token)
            continue
        if token in _CLASS_KEYS and None not in scopes:
            name = _class_head(tokens, index)
            if name and "" not in scopes:
                pending_class = "::".join([s for s in scopes if s != _EXTERN_BLOCK] + [name])
            continue
        if token == "{":
            extern_block = index >= 2 and tokens[index - 2] == "extern" and tokens[index - 1] == '""'
            if pending_class:
                found.append(pending_class)
                pending_class = None
            scopes.append(_EXTERN_BLOCK if extern_block else None)
        elif token == "}":
            if scopes:
                scopes.pop()
        elif token == ";":
            pending_class = None
    return found


def check(folders):
    places = collections.defaultdict(list)
    for folder in folders:
        for path in sorted(folder.rglob("*")):
            if path.suffix in (".h", ".cpp") and path.is_file():
                for name in definitions(path.read_text(encoding="utf-8", errors="replace")):
                    places[name].append(str(path))
    return [f"{name} is defined in {' and '.join(paths)}" for name, paths in sorted(places.items())
            if len(paths) > 1]


def self_test():
    sources = {
        "a/Twin.h": "#pragma once\nclass CTwin : public CBase {\npublic:\n  struct Item { int n; };\n};\n",
        "b/Twin.h": "// class CTwin {\n#include \"x.h\"\nclass CAPI_EXPORT CTwin final {\n};\n",
        "c/Spaced.h": "namespace plan {\nclass CTwin {\n};\n}\n",
        "d/Spaced.h": "namespace plan::inner {\nclass CTwin;\nclass CTwin {\n};\n} // namespace plan::inner\n",
        "e/Own.cpp": "namespace {\nstruct Local {};\n}\nvoid f() { struct Local {}; }\n"
                     "enum class Mode { a, b };\ntemplate <class T> void g(T) {}\n",
        "f/Own.cpp": "namespace {\nstruct Local {};\n}\nconst char* k = \"class Text {\";\n"
                     "extern \"C\" { struct Plain { int n; }; }\nclass Mode;\n",
        "g/Plain.h": "struct Plain {\n};\n",
    }
    expected = ["CTwin is defined in a/Twin.h and b/Twin.h", "Plain is defined in f/Own.cpp and g/Plain.h"]
    return check_headers.check_sources(check, sources, expected, "the class name check missed or invented twins:")


def main(argv):
    return check_headers.run(argv, check, self_test, __doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
