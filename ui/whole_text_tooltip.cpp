#include "ui/whole_text_tooltip.h"

#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>

namespace koberlin {

namespace {

// QLineEdit keeps this many pixels clear on either side of its text, inside the frame,
// and one pixel after the text for the cursor; its own code has no public name for them.
constexpr int kSideMargin = 2;
constexpr int kCursorWidth = 1;

// The width the box draws its text in: the style's contents rectangle, as QLineEdit
// asks for it when painting, less the text margins and the side margins.
int TextRoom(const QLineEdit* edit) {
  QStyleOptionFrame frame;
  frame.initFrom(edit);
  frame.rect = edit->contentsRect();
  frame.lineWidth =
      edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit) : 0;
  const QRect contents = edit->style()
                             ->subElementRect(QStyle::SE_LineEditContents, &frame, edit)
                             .marginsRemoved(edit->textMargins());
  return contents.width() - 2 * kSideMargin;
}

void UpdateToolTip(QLineEdit* edit) {
  const QString text = edit->text();
  const bool fits = edit->fontMetrics().horizontalAdvance(text) + kCursorWidth <= TextRoom(edit);
  // A tooltip that looks like markup would be drawn as rich text; this one always shows
  // the characters as typed, spaces included.
  edit->setToolTip(fits ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpacePre));
}

}  // namespace

void ShowWholeTextInToolTip(QLineEdit* edit) {
  UpdateToolTip(edit);
  QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { UpdateToolTip(edit); });
}

}  // namespace koberlin
