#pragma once
#include <string>
#include <vector>

#include "process/ProcessHooks.h"

// Records every message box shown while it lives and answers questions with a chosen
// answer, in place of the real box.
class MessageBoxRecorder {
public:
    struct Box {
        std::string text;
        std::string caption;
        MessageBoxButtons buttons;
        MessageBoxIcon icon;
    };

    explicit MessageBoxRecorder(MessageBoxAnswer answer = MessageBoxAnswer::No);
    ~MessageBoxRecorder();

    std::vector<Box> boxes;
    MessageBoxAnswer answer;

private:
    ProcessHooksGuard hooks;
    MessageBoxRecorder* previousRecorder;
};
