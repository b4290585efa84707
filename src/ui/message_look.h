#pragma once

#include <string_view>

#include "ports/notice.h"

namespace fenwara::ui {

enum class MessageIcon { Error, Warning, Information };

// The caption of the writers' message boxes; every other box carries the application title.
inline constexpr std::string_view kWritersCaption = "Esportazione comunicazione Quorvex";

// How a message box shows a notice: its icon, and its caption (empty: the application title).
struct MessageLook {
  MessageIcon icon = MessageIcon::Error;
  std::string_view caption;

  bool operator==(const MessageLook&) const = default;
};

MessageLook LookOf(NoticeId id);

}  // namespace fenwara::ui
