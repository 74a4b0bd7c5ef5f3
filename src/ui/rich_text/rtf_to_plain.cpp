#include "ui/rich_text/rtf_to_plain.h"

#include "ui/rich_text/display_text.h"
#include "ui/rich_text/rtf_read_sink.h"
#include "ui/rich_text/rtf_text.h"
#include "ui/rich_text/rtf_token_walker.h"

namespace listora {

namespace {

// Keeps the text alone: neither formats nor paragraph formats are made.
class PlainTextSink final : public RtfReadSink {
public:
    void Text(QStringView text, const RtfCharState&) override { m_text.append(text); }
    void StartParagraph(const RtfCharState&) override { m_text.append(u'\n'); }
    void EndParagraph(const RtfParagraphState&) override {}
    void TablesChanged() override {}

    QString& Result() { return m_text; }

private:
    QString m_text;
};

} // namespace

QString RtfPlainText(std::string_view rtf, qsizetype limit) {
    QString text;
    if (IsRtfText(rtf)) {
        PlainTextSink sink;
        RtfTokenWalker(rtf).Read(sink, limit);
        text = std::move(sink.Result());
        text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    } else {
        // A character is at most four bytes.
        text = ToDisplayText(rtf.substr(0, limit > 0 ? static_cast<std::size_t>(limit) * 4 : rtf.size()));
    }
    if (limit > 0 && text.size() >= limit) {
        // The reading may have stopped between the two halves of a character.
        text.truncate(text.at(limit - 1).isHighSurrogate() ? limit - 1 : limit);
    }
    qsizetype end = text.size();
    while (end > 0 && (text.at(end - 1) == u'\n' || text.at(end - 1) == u' ' || text.at(end - 1) == u'\t')) {
        --end;
    }
    text.truncate(end);
    return text;
}

} // namespace listora
