#include "ui/about.h"

#include <QApplication>
#include <QPushButton>

#include "ui/application.h"
#include "ui/pictures/pictures.h"
#include "ui_about.h"

namespace koberlin {

namespace {

// The original box showed the program icon at its 32 pixels, one of the drawn sizes.
constexpr QSize kProgramIconSize(32, 32);

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TAboutBox>()) {
  ui_->setupUi(this);
  // The box's own font was the platform's bold "System"; every label sets its own.
  setFont(FormFont(13, QFont::Bold));
  ui_->ProductName->setFont(FormFont(13));
  for (QWidget* label : {ui_->Version, ui_->Label1, ui_->CreditLabel}) label->setFont(FormFont(11));
  ui_->OKButton->setFont(FormFont(11, QFont::Bold));
  ui_->OKButton->setIcon(ButtonGlyph(QStringLiteral("tick")));
  ui_->Label1->adjustSize();
  // The application's own icon, already loaded at start-up.
  ui_->ProgramIcon->setPixmap(
      QApplication::windowIcon().pixmap(kProgramIconSize, devicePixelRatio()));
  connect(ui_->OKButton, &QPushButton::clicked, this, &QDialog::accept);
  CentreOnScreen(this);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::showEvent(QShowEvent* event) {
  ui_->OKButton->setFocus();
  QDialog::showEvent(event);
}

}  // namespace koberlin
