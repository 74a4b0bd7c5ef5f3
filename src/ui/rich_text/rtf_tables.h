#pragma once

#include <QColor>
#include <QString>
#include <QStringView>

#include <string_view>
#include <unordered_map>
#include <vector>

namespace listora {

// The font and colour tables of an RTF document, read from their destinations ("\fonttbl", "\colortbl"):
// the family and code page of each font, and the colour of each index.
class RtfTables {
public:
    struct Font {
        QString family;
        // 0: the document's code page.
        int codePage = 0;
    };

    // The font entry "\fN" in the font table starts; the entry before it ends. True when that added a font.
    bool StartFont(int number);
    void SetFontCodePage(int codePage) { m_fontCodePage = codePage; }
    // Text of the font table: entry names ended by ';'. True when that added a font.
    bool FontNameText(QStringView text);
    // The font table's group closes. True when that added a font.
    bool EndFontTable();
    // The code page of the font table's text, and of text in the given font.
    int FontTableCodePage(int documentCodePage) const {
        return m_fontCodePage != 0 ? m_fontCodePage : documentCodePage;
    }
    int CodePage(int font, int documentCodePage) const {
        const Font* entry = FindFont(font);
        return entry != nullptr && entry->codePage != 0 ? entry->codePage : documentCodePage;
    }
    // The font's entry, or nullptr.
    const Font* FindFont(int font) const {
        const auto entry = m_fonts.find(font);
        return entry != m_fonts.end() ? &entry->second : nullptr;
    }

    // A colour table starts, replacing the one before.
    void StartColorTable();
    // One of the current colour entry's components, "\redN", "\greenN" or "\blueN" (0: red, 1: green, 2: blue).
    void SetColorComponent(int component, int value);
    // Text of the colour table: entries ended by ';'.
    void ColorTableText(std::string_view text);
    // The colour of the index; invalid when the table gives it none.
    QColor Color(int index) const;

private:
    static constexpr qsizetype kMaxFontName = 256;

    bool CommitFont();
    void ResetColor();

    std::unordered_map<int, Font> m_fonts;
    int m_fontEntry = -1;
    int m_fontCodePage = 0;
    QString m_fontName;
    std::vector<QColor> m_colors;
    int m_components[3] = {0, 0, 0};
    bool m_colorGiven = false;
};

} // namespace listora
