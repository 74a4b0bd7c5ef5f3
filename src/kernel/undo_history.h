#pragma once

#include "kernel/change_recorder.h"
#include "kernel/undo_step.h"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace listora {

class TTMFacade;

// The kernel's undo and redo history. Every change of the model lands in the step that is open; a step
// closes at the end of the outermost kernel batch, or at the end of a command (BeginCommand/EndCommand,
// which make everything between them one step however many batches it runs), and a change made outside
// both closes before the history is next asked. Undo puts back what the last step replaced and keeps the
// reverse for Redo; a new step drops what could have been redone. The history lives in memory only: a load
// or another database empties it.
class UndoHistory {
public:
    static constexpr std::size_t kDefaultLimit = 100;
    // The name of a step that no command named.
    static constexpr const char* kUnnamedStep = "Change";

    explicit UndoHistory(TTMFacade& kernel);
    ~UndoHistory();

    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // The most steps kept (at least 1); the oldest go first.
    void SetLimit(std::size_t limit);
    std::size_t GetLimit() const { return m_limit; }

    // Forgets every step, and starts again from the model as it is now.
    void Clear();

    // Everything changed until the matching EndCommand is one step of the given name (pairs nest; the
    // outermost name counts).
    void BeginCommand(const std::string& name);
    void EndCommand();
    // Told by the kernel when its outermost batch ends.
    void BatchEnded();

    // Whether there is a step to undo or redo (a change still open is closed first, when it can be).
    bool CanUndo();
    bool CanRedo();
    // The name of the step Undo or Redo would take back; empty when none.
    std::string UndoName();
    std::string RedoName();
    std::size_t UndoCount();
    std::size_t RedoCount() const { return m_redo.size(); }
    // About the memory the steps hold.
    std::size_t Size() const;
    // How often the history took an image of a block that the managers' change counts guard (see
    // ChangeRecorder::ImagesTaken).
    std::size_t ImagesTaken() const { return m_recorder.ImagesTaken(); }
    // False when there is nothing to do, or while a batch or a command is running.
    bool Undo();
    bool Redo();

    // While paused nothing is recorded (a load replaces the model); Clear follows.
    void Pause();
    void Resume();
    class ScopedPause {
    public:
        explicit ScopedPause(UndoHistory& history) : m_history(history) { m_history.Pause(); }
        ~ScopedPause() { m_history.Resume(); }
        ScopedPause(const ScopedPause&) = delete;
        ScopedPause& operator=(const ScopedPause&) = delete;

    private:
        UndoHistory& m_history;
    };

private:
    // Closes the open step into the undo list, when no batch and no command holds it open.
    void Commit();
    bool CanCommit() const;
    void Push(std::deque<UndoStep>& list, UndoStep step);
    // Applies the step and puts the step that goes the other way on target.
    void Reverse(const UndoStep& step, std::deque<UndoStep>& target);

    TTMFacade& m_kernel;
    ChangeRecorder m_recorder;
    std::size_t m_limit = kDefaultLimit;
    std::deque<UndoStep> m_undo;
    std::deque<UndoStep> m_redo;
    int m_commandDepth = 0;
    std::string m_commandName;
    bool m_applying = false;
    int m_paused = 0;
};

} // namespace listora
