/*
 * Routes message boxes to the newest live recorder, which stores each one and answers it.
 * Recorders nest: each puts back the recorder that was active before it.
 */
#include "process/MessageBoxRecorder.h"

namespace {

MessageBoxRecorder* activeRecorder = nullptr;

MessageBoxAnswer record(const char* text, const char* caption, MessageBoxButtons buttons, MessageBoxIcon icon)
{
    activeRecorder->boxes.push_back({text, caption, buttons, icon});
    // Boxes with only an Ok button get Ok regardless of the chosen answer.
    if (buttons == MessageBoxButtons::Ok)
        return MessageBoxAnswer::Ok;
    return activeRecorder->answer;
}

} // namespace

MessageBoxRecorder::MessageBoxRecorder(MessageBoxAnswer answer)
    : answer(answer)
    , previousRecorder(activeRecorder)
{
    activeRecorder = this;
    hooks.hooks().messageBox = record;
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    activeRecorder = previousRecorder;
}
