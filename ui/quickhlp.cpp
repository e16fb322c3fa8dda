#include "ui/quickhlp.h"

#include <QPushButton>

#include "ui/application.h"
#include "ui/pictures.h"
#include "ui_quickhlp.h"

namespace koberlin {

TQuickHelpDlg::TQuickHelpDlg(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TQuickHelpDlg>()) {
  ui->setupUi(this);
  setFont(FormFont(11));
  ui->OKBtn->setIcon(ButtonGlyph(QStringLiteral("tick")));
  // The examples are lined up on the tab stops of a Windows edit box, one every eight
  // average character widths.
  ui->Memo1->setTabStopDistance(8 * ui->Memo1->fontMetrics().averageCharWidth());
  connect(ui->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  CentreOnScreen(this);
}

TQuickHelpDlg::~TQuickHelpDlg() = default;

void TQuickHelpDlg::showEvent(QShowEvent* event) {
  ui->OKBtn->setFocus();
  QDialog::showEvent(event);
}

}  // namespace koberlin
