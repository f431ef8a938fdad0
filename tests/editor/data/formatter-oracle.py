#!/usr/bin/env python3
"""Compares two versions of a page by what a reader and a browser take from it.

Usage: formatter-oracle.py BEFORE AFTER

Prints one JSON object: for every family of content the number of items and how many of them are
equal in both versions, the families it could not check (a tool that is missing), and the first
differences found. The families:
  pre         the text of each pre, textarea, listing and xmp element, byte for byte
  attributes  every attribute value of every tag, in order
  comments    every comment, as written
  scripts     every script element: the syntax tree of its code (with the raw text of its
              literals and its comments) when it is JavaScript, else its text as written
  styles      every style element: its tokens, white space between them counted as one blank
  w3m         the text `w3m -dump` makes of the page
"""
import html.parser
import json
import os
import re
import shutil
import subprocess
import sys

PREFORMATTED = {"pre", "textarea", "listing", "xmp"}
JS_TYPES = {"", "text/javascript", "application/javascript", "module", "text/ecmascript",
            "application/ecmascript", "text/jscript", "text/livescript", "application/x-javascript"}
ACORN = "/usr/share/nodejs/acorn/dist/acorn.js"


class Collector(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=False)
        self.pre = []        # finished preformatted texts
        self.open_pre = []   # texts of the preformatted elements still open
        self.attributes = []
        self.comments = []
        self.scripts = []    # [is JavaScript, text]
        self.styles = []
        self.raw_kind = None

    def text(self, s):
        for t in self.open_pre:
            t[1].append(s)

    def handle_starttag(self, tag, attrs):
        self.text(self.get_starttag_text())
        self.attributes.extend(f"{tag} {name}={value!r}" for name, value in attrs)
        if tag in PREFORMATTED:
            self.open_pre.append([tag, []])
        if tag in ("script", "style"):
            kind = (dict(attrs).get("type") or "").strip().lower()
            self.raw_kind = tag
            (self.scripts.append([kind in JS_TYPES, ""]) if tag == "script" else self.styles.append(""))

    def handle_startendtag(self, tag, attrs):
        self.text(self.get_starttag_text())
        self.attributes.extend(f"{tag} {name}={value!r}" for name, value in attrs)

    def handle_endtag(self, tag):
        if tag in ("script", "style") and self.raw_kind:
            self.raw_kind = None
        for i in range(len(self.open_pre) - 1, -1, -1):
            if self.open_pre[i][0] == tag:
                done = self.open_pre[i:]
                del self.open_pre[i:]
                for t in done:
                    self.pre.append("".join(t[1]))
                break
        self.text(f"</{tag}>")

    def handle_data(self, data):
        if self.raw_kind == "script":
            self.scripts[-1][1] += data
            return
        if self.raw_kind == "style":
            self.styles[-1] += data
            return
        self.text(data)

    def handle_entityref(self, name):
        self.text(f"&{name};")

    def handle_charref(self, name):
        self.text(f"&#{name};")

    def handle_comment(self, data):
        self.comments.append(data)
        self.text(f"<!--{data}-->")

    def handle_pi(self, data):
        self.text(f"<?{data}>")

    def finish(self):
        self.close()
        for t in self.open_pre:
            self.pre.append("".join(t[1]))
        self.open_pre = []
        return self


def parse(path):
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        c = Collector()
        c.feed(f.read())
        return c.finish()


NODE_PROGRAM = r"""
const acorn = require(process.argv[1]);
const scripts = JSON.parse(require('fs').readFileSync(0, 'utf8'));
const strip = (node) => JSON.stringify(node, (k, v) => (k === 'start' || k === 'end' || k === 'loc' || k === 'range') ? undefined : v);
const out = scripts.map((code) => {
  for (const sourceType of ['script', 'module']) {
    try {
      const comments = [];
      const tree = acorn.parse(code, {ecmaVersion: 'latest', sourceType, onComment: comments, allowHashBang: true});
      return strip(tree) + strip(comments.map((c) => [c.type, c.value]));
    } catch (e) {}
  }
  return null;
});
process.stdout.write(JSON.stringify(out));
"""


def script_keys(scripts, node):
    """What each script means: its tree where it is JavaScript that parses, else its text."""
    keys = [("text", s) for js, s in scripts]
    js_at = [i for i, (js, s) in enumerate(scripts) if js]
    if node and js_at:
        r = subprocess.run([node, "-e", NODE_PROGRAM, ACORN], input=json.dumps([scripts[i][1] for i in js_at]),
                           capture_output=True, text=True, errors="surrogateescape", check=True)
        for i, tree in zip(js_at, json.loads(r.stdout)):
            keys[i] = ("tree", tree) if tree is not None else ("broken", None)
    return keys


def css_tokens(tokens):
    """Tokens as text; white space counts as one blank and only where it can mean something."""
    out = []
    for t in tokens:
        if t.type == "whitespace":
            out.append(" ")
        elif t.type == "() block":
            out.append("(" + css_tokens(t.content) + ")")
        elif t.type == "[] block":
            out.append("[" + css_tokens(t.content) + "]")
        elif t.type == "{} block":
            out.append("{" + css_tokens(t.content) + "}")
        elif t.type == "function":
            out.append(t.name + "(" + css_tokens(t.arguments) + ")")
        else:
            out.append(t.serialize())
    text = re.sub(r" +", " ", "".join(out)).strip()
    return re.sub(r" ?([,>+~;{}]) ?", r"\1", text)


def css_rules(tinycss2, rules):
    out = []
    for r in rules:
        if r.type in ("whitespace",):
            continue
        if r.type == "comment":
            out.append("/*" + r.value + "*/")
        elif r.type == "error":
            out.append("error " + r.message)
        elif r.type == "qualified-rule":
            out.append(css_tokens(r.prelude) + css_declarations(tinycss2, r.content))
        elif r.type == "at-rule":
            head = "@" + r.at_keyword + " " + css_tokens(r.prelude)
            if r.content is None:
                out.append(head + ";")
            elif r.lower_at_keyword in ("media", "supports", "document", "layer", "container", "-moz-document"):
                out.append(head + "{" + "".join(css_rules(tinycss2, tinycss2.parse_rule_list(r.content, skip_comments=False))) + "}")
            else:
                out.append(head + css_declarations(tinycss2, r.content))
    return out


def css_declarations(tinycss2, content):
    out = []
    for d in tinycss2.parse_declaration_list(content, skip_comments=False):
        if d.type == "declaration":
            out.append(d.name + ":" + css_tokens(d.value) + ("!important" if d.important else ""))
        elif d.type == "comment":
            out.append("/*" + d.value + "*/")
        elif d.type != "whitespace":
            out.append(d.type + " " + css_tokens(getattr(d, "prelude", [])) if d.type != "error" else "error " + d.message)
    return "{" + ";".join(out) + "}"


def style_keys(styles, tinycss2):
    if not tinycss2:
        return list(styles)
    return ["".join(css_rules(tinycss2, tinycss2.parse_stylesheet(s, skip_comments=False))) for s in styles]


def w3m_dump(w3m, path):
    r = subprocess.run([w3m, "-dump", "-T", "text/html", "-I", "UTF-8", "-O", "UTF-8", "-cols", "200", path],
                       capture_output=True, errors="surrogateescape", text=True, timeout=120)
    return r.stdout


def compare(family, a, b, report):
    equal = sum(1 for x, y in zip(a, b) if x == y)
    report["families"][family] = [equal, max(len(a), len(b))]
    if len(a) != len(b):
        report["differences"].append(f"{family}: {len(a)} before, {len(b)} after")
    for x, y in zip(a, b):
        if x != y and len(report["differences"]) < 8:
            x, y = str(x), str(y)
            at = next((i for i, (p, q) in enumerate(zip(x, y)) if p != q), min(len(x), len(y)))
            start = max(0, at - 60)
            report["differences"].append(f"{family}: {x[start:at + 100]!r} became {y[start:at + 100]!r}")


def main():
    before, after = sys.argv[1], sys.argv[2]
    report = {"families": {}, "unchecked": [], "differences": []}
    a, b = parse(before), parse(after)
    compare("pre", a.pre, b.pre, report)
    compare("attributes", a.attributes, b.attributes, report)
    compare("comments", a.comments, b.comments, report)

    node = shutil.which("node") if os.path.exists(ACORN) else None
    if not node:
        report["unchecked"].append("scripts (node and node-acorn)")
    ka, kb = script_keys(a.scripts, node), script_keys(b.scripts, node)
    # A script that was no JavaScript to begin with (or did not parse) must stay as it was.
    kb = [y if x[0] != "broken" else ("text", b.scripts[i][1]) for i, (x, y) in enumerate(zip(ka, kb))] + kb[len(ka):]
    ka = [x if x[0] != "broken" else ("text", a.scripts[i][1]) for i, x in enumerate(ka)]
    compare("scripts", ka, kb, report)

    try:
        import tinycss2
    except ImportError:
        tinycss2 = None
        report["unchecked"].append("styles (python3-tinycss2)")
    compare("styles", style_keys(a.styles, tinycss2), style_keys(b.styles, tinycss2), report)

    w3m = shutil.which("w3m")
    if w3m:
        compare("w3m", [w3m_dump(w3m, before)], [w3m_dump(w3m, after)], report)
    else:
        report["unchecked"].append("w3m")
    print(json.dumps(report))


if __name__ == "__main__":
    main()
