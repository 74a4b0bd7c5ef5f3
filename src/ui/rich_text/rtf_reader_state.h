#pragma once

#include <QTextListFormat>

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace listora {

// The state the RTF reader keeps for each group: the character and paragraph formats, the destination
// the group's text goes to and the "\ucN" count, and the stack of the groups around it.

constexpr int kRtfDefaultHalfPoints = 24;

enum class RtfDestination { Text, FontTable, ColorTable, Numbering };

struct RtfCharState {
    int font = -1;
    int halfPoints = kRtfDefaultHalfPoints;
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;

    bool operator==(const RtfCharState&) const = default;
};

struct RtfParagraphState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;
    int firstLineIndent = 0;
    int rightIndent = 0;
    QTextListFormat::Style list = QTextListFormat::ListStyleUndefined;
};

struct RtfGroupState {
    RtfCharState chars;
    RtfParagraphState paragraph;
    RtfDestination destination = RtfDestination::Text;
    int unicodeSkip = 1;
};

// The groups open around the current one. Deeper groups are read as if their braces were not there: the
// stack stays small whatever the input.
class RtfGroupStack {
public:
    RtfGroupState& Current() { return m_state; }
    const RtfGroupState& Current() const { return m_state; }

    void Open() {
        if (m_stack.size() >= kMaxDepth) {
            ++m_flatDepth;
        } else {
            m_stack.push_back(m_state);
        }
    }
    // Makes the enclosing group's state current again and returns the state of the group closed; none when
    // no group closed (a brace beyond the depth limit, or one without its opening brace).
    std::optional<RtfGroupState> Close() {
        if (m_flatDepth > 0) {
            --m_flatDepth;
            return std::nullopt;
        }
        if (m_stack.empty()) {
            return std::nullopt;
        }
        std::optional<RtfGroupState> closed = std::exchange(m_state, m_stack.back());
        m_stack.pop_back();
        return closed;
    }

private:
    static constexpr std::size_t kMaxDepth = 256;

    RtfGroupState m_state;
    std::vector<RtfGroupState> m_stack;
    int m_flatDepth = 0;
};

} // namespace listora
