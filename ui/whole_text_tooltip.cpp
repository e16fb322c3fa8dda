#include "ui/whole_text_tooltip.h"

#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <algorithm>

#include "text/lengths.h"
#include "ui/guarded.h"

namespace koberlin {

namespace {

// QLineEdit keeps this many pixels clear on either side of its text, inside the frame,
// and one pixel after the text for the cursor; its own code has no public name for them.
constexpr int kSideMargin = 2;
constexpr int kCursorWidth = 1;
// What a tooltip draws around its text (frame, margin, indent), with room to spare.
constexpr int kToolTipFrame = 16;
// The longest text the calculator writes. Only a typed entry can be longer, and of that
// the tooltip shows the start.
constexpr auto kLongestShown = static_cast<qsizetype>(kResultLength);
// A tooltip line is as wide as this many average characters, unless a single number is
// wider, so that a long entry wraps into a block that is easy to read.
constexpr int kLineCharacters = 80;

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
  if (fits) {
    edit->setToolTip(QString());
    return;
  }
  const int room = edit->screen()->availableGeometry().width() - kToolTipFrame;
  const QString lines = ToolTipLines(text, QFontMetrics(QToolTip::font()), room);
  // Rich text, so that a text that looks like markup still shows as typed; "pre" keeps
  // every space and lets the tooltip break lines only where they end here (otherwise it
  // would, for one, break "0.059 - j0.235" after the minus sign).
  edit->setToolTip(QStringLiteral("<p style='white-space:pre'>") +
                   lines.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
                   QStringLiteral("</p>"));
}

}  // namespace

QString ToolTipLines(const QString& text, const QFontMetrics& metrics, int room) {
  const QString ellipsis(QChar(0x2026));
  const QString shown = text.size() > kLongestShown ? text.left(kLongestShown) + ellipsis : text;
  const QStringList words = shown.split(QLatin1Char(' '));
  int widest = 0;
  for (const QString& word : words) widest = std::max(widest, metrics.horizontalAdvance(word));
  const int width = std::min(room, std::max(kLineCharacters * metrics.averageCharWidth(), widest));

  QStringList lines;
  QString line;
  for (qsizetype i = 0; i < words.size(); ++i) {
    const QString joined = line + QLatin1Char(' ') + words[i];
    if (i == 0 || metrics.horizontalAdvance(joined) <= width) {
      line = i == 0 ? words[i] : joined;
    } else {
      lines << line;
      line = words[i];
    }
    // A word wider than the screen: what fits of it, and there the text ends.
    if (metrics.horizontalAdvance(line) > width) {
      lines << metrics.elidedText(line, Qt::ElideRight, width);
      return lines.join(QLatin1Char('\n'));
    }
  }
  lines << line;
  return lines.join(QLatin1Char('\n'));
}

void ShowWholeTextInToolTip(QLineEdit* edit) {
  UpdateToolTip(edit);
  QObject::connect(edit, &QLineEdit::textChanged, edit, Guarded([edit] { UpdateToolTip(edit); }));
}

}  // namespace koberlin
