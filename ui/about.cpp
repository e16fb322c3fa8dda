#include "ui/about.h"

#include <QApplication>
#include <QPushButton>

#include "ui/application.h"
#include "ui/pictures.h"
#include "ui_about.h"

namespace koberlin {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TAboutBox>()) {
  ui->setupUi(this);
  // The box's own font was the platform's bold "System"; every label sets its own.
  setFont(FormFont(13, QFont::Bold));
  ui->ProductName->setFont(FormFont(13));
  for (QWidget* label : {ui->Version, ui->Label1, ui->CreditLabel}) label->setFont(FormFont(11));
  ui->OKButton->setFont(FormFont(11, QFont::Bold));
  ui->OKButton->setIcon(ButtonGlyph(QStringLiteral("tick")));
  ui->Label1->adjustSize();
  // The application's own icon, already loaded at start-up.
  ui->ProgramIcon->setPixmap(QApplication::windowIcon().pixmap(QSize(32, 32), devicePixelRatio()));
  connect(ui->OKButton, &QPushButton::clicked, this, &QDialog::accept);
  CentreOnScreen(this);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::showEvent(QShowEvent* event) {
  ui->OKButton->setFocus();
  QDialog::showEvent(event);
}

}  // namespace koberlin
