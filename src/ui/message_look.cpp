/*
 * Maps each notice to the icon and caption of the message box that shows it, with an empty caption
 * standing for the application title.
 */
#include "ui/message_look.h"

namespace fenwara::ui {

MessageLook LookOf(NoticeId id) {
  switch (id) {
    case NoticeId::SourceNotChosen:
    case NoticeId::OpenFailed:
    case NoticeId::CloseFailed:
    case NoticeId::NextRowFailed:
    case NoticeId::MoveFirstFailed:
    case NoticeId::FieldReadFailed:
    case NoticeId::FieldRejected:
    case NoticeId::OutOfMemory:
    case NoticeId::UnexpectedFailure:
    case NoticeId::PassengerChoiceRejected:
      return {MessageIcon::Error, {}};
    case NoticeId::StatementFailed:
    case NoticeId::SelectFailed:
    case NoticeId::NumberChangeWarning:
    case NoticeId::GenerationFromIncompleteRead:
      return {MessageIcon::Warning, {}};
    // These three are the cases that carry the writers' caption instead of the application title.
    case NoticeId::CannotCreate:
    case NoticeId::WriteFailed:
    case NoticeId::FieldDoesNotFit:
      return {MessageIcon::Warning, kWritersCaption};
    case NoticeId::GenerationSucceeded:
      return {MessageIcon::Information, {}};
  }
  // A value that matches no case above still gets a box, shown as an error.
  return {MessageIcon::Error, {}};
}

}  // namespace fenwara::ui
