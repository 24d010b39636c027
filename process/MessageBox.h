#pragma once

// Modal message boxes with no owner window: the only way the show talks to its viewer
// about failures.
enum class MessageBoxButtons { Ok, YesNo };
enum class MessageBoxIcon { None, Information, Exclamation, Stop };
enum class MessageBoxAnswer { Ok, Yes, No };

MessageBoxAnswer showMessageBox(const char* text, const char* caption, MessageBoxButtons buttons, MessageBoxIcon icon);

// Tests answer and record boxes through a handler of their own, installed as
// ProcessHooks::messageBox (process/ProcessHooks.h).
using MessageBoxHandler = MessageBoxAnswer (*)(const char* text, const char* caption, MessageBoxButtons buttons,
                                               MessageBoxIcon icon);
