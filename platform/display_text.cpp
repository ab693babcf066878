#include "platform/display_text.h"

namespace platform {

namespace {

constexpr QChar kEllipsis(0x2026);
constexpr QChar kZeroWidthSpace(0x200B);

// True when a cut before position i would separate a high surrogate from its low one.
bool insidePair(const QString& text, qsizetype i)
{
    return i > 0 && i < text.size() && text.at(i - 1).isHighSurrogate() && text.at(i).isLowSurrogate();
}

}  // namespace

QString elideMiddle(const QString& text, qsizetype maxUnits)
{
    if (text.size() <= maxUnits) return text;
    const qsizetype kept = qMax<qsizetype>(maxUnits - 1, 0);
    qsizetype head = kept - kept / 2;
    qsizetype tail = kept / 2;
    if (insidePair(text, head)) --head;
    if (insidePair(text, text.size() - tail)) --tail;
    return text.left(head) + kEllipsis + text.right(tail);
}

QString elideMiddleLines(const QString& text, qsizetype maxLines)
{
    if (maxLines < 2 || text.count(u'\n') < maxLines) return text;
    // The head ends after its last line break, the tail starts at the break before its first line.
    qsizetype headEnd = -1;
    for (qsizetype n = 0; n < maxLines / 2; ++n) headEnd = text.indexOf(u'\n', headEnd + 1);
    qsizetype tailStart = text.size();
    for (qsizetype n = 0; n < maxLines - maxLines / 2; ++n)
        tailStart = text.lastIndexOf(u'\n', tailStart - 1);
    return text.left(headEnd + 1) + kEllipsis + text.mid(tailStart);
}

QString breakLongRuns(const QString& text, qsizetype runUnits)
{
    if (runUnits <= 0) return text;
    QString out;
    qsizetype copied = 0;  // text before this position is in out already
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (run >= runUnits && !insidePair(text, i)) {
            out += QStringView(text).sliced(copied, i - copied);
            out += kZeroWidthSpace;
            copied = i;
            run = 0;
        }
        const QChar c = text.at(i);
        run = (c == u' ' || c == u'\t' || c == u'\n') ? 0 : run + 1;
    }
    if (copied == 0) return text;
    out += QStringView(text).sliced(copied);
    return out;
}

}  // namespace platform
