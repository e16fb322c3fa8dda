#include "ui/quickhlp.h"

#include <QPushButton>

#include "ui/application.h"
#include "ui/pictures/pictures.h"
#include "ui_quickhlp.h"

namespace koberlin {

TQuickHelpDlg::TQuickHelpDlg(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TQuickHelpDlg>()) {
  ui_->setupUi(this);
  setFont(FormFont(11));
  ui_->OKBtn->setIcon(ButtonGlyph(QStringLiteral("tick")));
  // The examples are lined up on the tab stops of a Windows edit box, one every eight
  // average character widths.
  ui_->Memo1->setTabStopDistance(8 * ui_->Memo1->fontMetrics().averageCharWidth());
  connect(ui_->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  CentreOnScreen(this);
}

TQuickHelpDlg::~TQuickHelpDlg() = default;

void TQuickHelpDlg::showEvent(QShowEvent* event) {
  ui_->OKBtn->setFocus();
  QDialog::showEvent(event);
}

}  // namespace koberlin
