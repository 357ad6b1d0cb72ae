#include "ui/NoticeMessage.h"

#include "engine/Log.h"

void NoticeMessage::Show(const std::string& message) { engine::Log::Info("notice: " + message); }
