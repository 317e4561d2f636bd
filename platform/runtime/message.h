// The modal message box that the lookups and the window use to tell the user
// something. The window's runtime provides it; tests record what was shown.
#pragma once

#include <string_view>

namespace lafrance {

enum class MessageIcon { Exclamation, Information, Question };

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows text (cp1252, "|" starts a new line) under caption and returns when
    // the user has closed the box.
    virtual void showMessage(std::string_view text, std::string_view caption, MessageIcon icon) = 0;
};

// The sink in use; nullptr (the default) shows nothing.
void setMessageSink(MessageSink* sink);
MessageSink* messageSink();
void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon);

}  // namespace lafrance
