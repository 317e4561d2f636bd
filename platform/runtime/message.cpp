/*
 * Keeps one borrowed sink pointer for the whole process and forwards messages to it, dropping them
 * while none is set.
 */
#include "message.h"

namespace lafrance {

namespace {
MessageSink* gSink = nullptr;
}  // namespace

void setMessageSink(MessageSink* sink) { gSink = sink; }
MessageSink* messageSink() { return gSink; }
void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) {
    if (gSink) gSink->showMessage(text, caption, icon);
}

}  // namespace lafrance
