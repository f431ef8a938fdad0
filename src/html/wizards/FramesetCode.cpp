/*
 * Turns a FramesetState into the lines of a frameset page. pageLines puts the head and tail from
 * the templates around a body chosen by the layout number, and FramesetWriter fills the single
 * frameset and frame tags. The state is only read, and no file is touched here. With the unit "%",
 * restComputable has to be asked first, because pageLines does the subtraction for the leftover
 * share without checking the text again.
 */
#include "html/wizards/FramesetCode.h"

#include "html/CodeTemplateFill.h"

namespace {
constexpr int kDoctype = 31, kFramesetHtml = 34, kNoFrames = 64, kFrameset = 65, kFrame = 66;

// The values index the source, name and size arrays of FramesetState, so they must stay 0, 1 and
// 2.
enum Frame { A = 0, B = 1, C = 2 };

// "%s" of a template's opening tag replaced by `inside`, which starts with a blank; a template
// written with its own blank before "%s" does not get a second one.
QString openingWith(const QString& body, const QString& inside)
{
    QString open = codeTemplate::part(body, false);
    // The blank before "%s" is swallowed together with it, since `inside` brings its own: "<x %s>"
    // and "<x%s>" both become "<x a=...>".
    if (open.contains(QStringLiteral(" %s")))
        open.replace(QStringLiteral(" %s"), inside);
    else
        open.replace(QStringLiteral("%s"), inside);
    return open;
}

// Keeps references to the state and the templates, so both must outlive the writer; pageLines uses
// it as a local.
class FramesetWriter
{
public:
    FramesetWriter(const FramesetState& s, const tagCode::Templates& t) : m_s(s), m_t(t) {}

    QString rest(Frame of) const
    {
        if (m_s.unit != QLatin1String("%"))
            return QStringLiteral("*");
        // A size of 30 leaves 70. Text that is no whole number would count as 0 here and leave
        // 100, which is why restComputable exists.
        return QString::number(100 - m_s.size[of].trimmed().toInt());
    }
    QString withUnit(const QString& size) const { return size + m_s.unit; }

    // A frameset line; the outermost one carries the common attributes.
    QString frameset(const char* direction, const QStringList& sizes, bool outermost = false) const
    {
        QString inside = u' ' + QLatin1String(direction) + u'=' + m_t.quote(sizes.join(u','));
        if (outermost)
            inside += commonAttributes();
        return openingWith(m_t.body(kFrameset), inside);
    }
    QString sizes(const QString& a, const QString& b) const { return withUnit(a) + u',' + withUnit(b); }
    QString frame(Frame f) const
    {
        QString inside = QStringLiteral(" ");
        // The name is written only for a frame that has a source; src is written even when it is
        // empty.
        if (!m_s.source[f].isEmpty() && !m_s.name[f].isEmpty())
            inside += QStringLiteral("name=") + m_t.quote(m_s.name[f]) + u' ';
        inside += QStringLiteral("src=") + m_t.quote(m_s.source[f]);
        return openingWith(m_t.body(kFrame), inside);
    }
    QString closing() const { return codeTemplate::part(m_t.body(kFrameset), true); }

private:
    QString commonAttributes() const
    {
        auto one = [this](const char* name, const QString& value) { return u' ' + QLatin1String(name) + u'=' + m_t.quote(value); };
        QString out = one("frameborder", m_s.borderVisible ? QStringLiteral("1") : QStringLiteral("0"));
        // Either a resizable frame or a chosen line colour is enough to ask for spacing between
        // the frames.
        out += one("framespacing", m_s.resizable || m_s.colourOn ? QStringLiteral("1") : QStringLiteral("0"));
        out += one("border", QStringLiteral("1"));
        out += one("scrolling", m_s.scrolling);
        if (m_s.colourOn)
            out += one("bordercolor", u'#' + m_s.colour);
        return out;
    }

    const FramesetState& m_s;
    const tagCode::Templates& m_t;
};
} // namespace

namespace frameset {

bool hasThirdFrame(int layout)
{
    return layout >= 3 && layout <= 8;
}

// Only layouts 5 to 8 compute a share: 5 and 8 from A, 6 and 7 from C. This choice must match the
// rest() calls in pageLines. "40" passes, "40.5" or an empty size does not.
bool restComputable(const FramesetState& s)
{
    if (s.unit != QLatin1String("%"))
        return true;
    int from = -1;
    if (s.layout == 5 || s.layout == 8)
        from = A;
    else if (s.layout == 6 || s.layout == 7)
        from = C;
    if (from < 0)
        return true;
    bool ok = false;
    s.size[from].trimmed().toInt(&ok);
    return ok;
}

QStringList pageLines(const FramesetState& s, const tagCode::Templates& t)
{
    const FramesetWriter w(s, t);
    const QString a = s.size[A].trimmed(), b = s.size[B].trimmed(), c = s.size[C].trimmed();
    QStringList lines{t.body(kDoctype), codeTemplate::part(t.body(kFramesetHtml), false)};
    switch (s.layout) {
    case 1:
    case 2:
        lines << w.frameset(s.layout == 1 ? "cols" : "rows", {w.withUnit(a), w.withUnit(b)}, true) << w.frame(A) << w.frame(B);
        break;
    case 3:
    case 4:
        lines << w.frameset(s.layout == 3 ? "cols" : "rows", {w.withUnit(a), w.withUnit(b), w.withUnit(c)}, true) << w.frame(A)
              << w.frame(B) << w.frame(C);
        break;
    // A lies on top, B and C side by side below it. Sizes 30, 40, 60 in "%" give rows "30%,70%"
    // and, in the second row, cols "40%,60%". Frames fill the cells in the order they are written,
    // so the order of the lines is the layout.
    case 5:
        lines << w.frameset("rows", {w.withUnit(a), w.withUnit(w.rest(A))}, true) << w.frame(A)
              << w.frameset("cols", {w.withUnit(b), w.withUnit(c)}) << w.frame(B) << w.frame(C) << w.closing();
        break;
    // Here C is the typed share and the column of A and B gets the rest: C = 25 gives cols
    // "75%,25%". C sits in a frameset of its own with a single row.
    case 6:
        lines << w.frameset("cols", {w.withUnit(w.rest(C)), w.withUnit(c)}, true) << w.frameset("rows", {w.withUnit(a), w.withUnit(b)})
              << w.frame(A) << w.frame(B) << w.closing() << w.frameset("rows", {QStringLiteral("100%")}) << w.frame(C) << w.closing();
        break;
    case 7:
        lines << w.frameset("rows", {w.withUnit(w.rest(C)), w.withUnit(c)}, true) << w.frameset("cols", {w.withUnit(a), w.withUnit(b)})
              << w.frame(A) << w.frame(B) << w.closing() << w.frame(C);
        break;
    case 8:
        lines << w.frameset("cols", {w.withUnit(a), w.withUnit(w.rest(A))}, true) << w.frame(A)
              << w.frameset("rows", {w.withUnit(b), w.withUnit(c)}) << w.frame(B) << w.frame(C) << w.closing();
        break;
    default:
        break;
    }
    if (s.noFramesOn) {
        QString text = s.noFramesText;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // split gives at least one entry even for empty text, so last() exists; the closing tag
        // joins the last text line instead of taking its own.
        QStringList body = text.split(u'\n');
        body.last() += codeTemplate::part(t.body(kNoFrames), true);
        lines << codeTemplate::part(t.body(kNoFrames), false) << body;
    }
    // Closes the outermost frameset; the cases above close only the nested ones.
    lines << w.closing() << codeTemplate::part(t.body(kFramesetHtml), true);
    return lines;
}

QString defaultNoFramesText()
{
    return QStringLiteral("<p>Ez az oldal kereteket használ, de a böngésződ nem tudja megjeleníteni őket.</p>\n"
                          "<p>Tölts le egy korszerű böngészőt:</p>\n"
                          "<ul>\n"
                          "<li><a href=\"https://www.mozilla.org/firefox/\">Firefox</a></li>\n"
                          "<li><a href=\"https://www.chromium.org/\">Chromium</a></li>\n"
                          "<li><a href=\"https://www.opera.com/\">Opera</a></li></ul>");
}

} // namespace frameset
