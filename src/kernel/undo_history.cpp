/*
 * Keeps two bounded lists of steps, fed by a recorder that listens as the journal of the kernel's
 * tasks. Commit takes what the recorder gathered and appends it to the undo list. Undo and Redo
 * commit first, then apply the newest step while the recorder still listens, and what it hears
 * becomes the step for the opposite list. The applying flag, the pause count and the command depth
 * decide when the open step may close.
 */
#include "kernel/undo_history.h"

#include "kernel/facade.h"
#include "model/task_manager.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace listora {

UndoHistory::UndoHistory(TTMFacade& kernel) : m_kernel(kernel), m_recorder(kernel) {
    m_kernel.Tasks().SetJournal(&m_recorder);
}

UndoHistory::~UndoHistory() {
    m_kernel.Tasks().SetJournal(nullptr);
}

void UndoHistory::SetLimit(std::size_t limit) {
    // With a limit of 0, Push would drop the very step it had just appended.
    m_limit = std::max<std::size_t>(1, limit);
    while (m_undo.size() > m_limit) {
        m_undo.pop_front();
    }
    while (m_redo.size() > m_limit) {
        m_redo.pop_front();
    }
}

std::size_t UndoHistory::Size() const {
    std::size_t size = 0;
    for (const auto* list : {&m_undo, &m_redo}) {
        for (const UndoStep& step : *list) {
            size += step.Size();
        }
    }
    return size;
}

void UndoHistory::Clear() {
    m_undo.clear();
    m_redo.clear();
    m_recorder.Reset();
}

void UndoHistory::Pause() {
    if (m_paused++ == 0) {
        m_kernel.Tasks().SetJournal(nullptr);
    }
}

void UndoHistory::Resume() {
    if (m_paused > 0 && --m_paused == 0) {
        m_kernel.Tasks().SetJournal(&m_recorder);
        // The model may have changed unrecorded during the pause, so the older steps no longer fit
        // it.
        Clear();
    }
}

void UndoHistory::BeginCommand(const std::string& name) {
    if (m_commandDepth++ == 0) {
        // What changed before the command is not part of it.
        if (m_kernel.IsIdle()) {
            // Commit does not test the depth, which is already 1, and the command name is still
            // empty, so these earlier changes become a step of their own called Change.
            Commit();
        }
        m_commandName = name;
    }
}

void UndoHistory::EndCommand() {
    if (m_commandDepth == 0) {
        return;
    }
    if (--m_commandDepth == 0) {
        Commit();
        m_commandName.clear();
    }
}

void UndoHistory::BatchEnded() {
    if (m_commandDepth == 0) {
        Commit();
    }
}

bool UndoHistory::CanCommit() const {
    return !m_applying && m_paused == 0 && m_commandDepth == 0 && m_kernel.IsIdle();
}

void UndoHistory::Commit() {
    if (m_applying || m_paused > 0 || !m_kernel.IsIdle()) {
        return;
    }
    UndoStep step = m_recorder.Take();
    // Leaving before the redo list is cleared lets CanUndo and CanRedo commit without losing what
    // can be redone.
    if (step.Empty()) {
        return;
    }
    step.name = m_commandName.empty() ? kUnnamedStep : m_commandName;
    m_redo.clear();
    Push(m_undo, std::move(step));
}

void UndoHistory::Push(std::deque<UndoStep>& list, UndoStep step) {
    list.push_back(std::move(step));
    while (list.size() > m_limit) {
        list.pop_front();
    }
}

bool UndoHistory::CanUndo() {
    if (CanCommit()) {
        Commit();
    }
    return !m_undo.empty();
}

bool UndoHistory::CanRedo() {
    if (CanCommit()) {
        Commit();
    }
    return !m_redo.empty();
}

std::string UndoHistory::UndoName() {
    return CanUndo() ? m_undo.back().name : std::string();
}

std::string UndoHistory::RedoName() {
    return CanRedo() ? m_redo.back().name : std::string();
}

std::size_t UndoHistory::UndoCount() {
    CanUndo();
    return m_undo.size();
}

void UndoHistory::Reverse(const UndoStep& step, std::deque<UndoStep>& target) {
    // The batch that ApplyUndoStep opens ends inside the call and leads to BatchEnded; without the
    // flag, Commit would file the reverse as a new undo step and clear the redo list.
    m_applying = true;
    std::exception_ptr failure;
    try {
        ApplyUndoStep(m_kernel, step);
    } catch (...) {
        failure = std::current_exception();
    }
    m_applying = false;
    UndoStep reverse = m_recorder.Take();
    reverse.name = step.name;
    // After a failure too: what was put back so far can still be taken back.
    Push(target, std::move(reverse));
    if (failure) {
        std::rethrow_exception(failure);
    }
}

bool UndoHistory::Undo() {
    if (!CanCommit()) {
        return false;
    }
    Commit();
    if (m_undo.empty()) {
        return false;
    }
    UndoStep step = std::move(m_undo.back());
    m_undo.pop_back();
    Reverse(step, m_redo);
    return true;
}

bool UndoHistory::Redo() {
    if (!CanCommit()) {
        return false;
    }
    // A change still open becomes a new step here and empties the redo list, so Redo then returns
    // false.
    Commit();
    if (m_redo.empty()) {
        return false;
    }
    UndoStep step = std::move(m_redo.back());
    m_redo.pop_back();
    Reverse(step, m_undo);
    return true;
}

} // namespace listora
