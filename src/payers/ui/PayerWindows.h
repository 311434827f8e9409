#pragma once
// What the payer window and the recipient window share. Both keep the main window's panels in step
// through the same three signals, and both hold the same address boxes under the same names
// (cboCountryList, cboState, txtZip, cboProvince, txtCanadaPostal, txtLocale, txtPostal ...), so one
// function serves either window.
#include "common/Shell.h"
#include "payers/modCompany.h"
#include "platform/ui/ComboText.h"

#include <QComboBox>
#include <QObject>
#include <QSignalBlocker>
#include <QWidget>

#include <initializer_list>

namespace payerWindows {

// The windows' background (&HEFE2D3), and the colour a refused entry is marked in.
inline const QColor backColor(211, 226, 239);
inline const QColor markColor(255, 0, 0);

// The main window's status panel, payer panel and chosen-payer index follow the window's signals.
template <class W> void followShell(W* window)
{
    QObject::connect(window, &W::mainStatusChanged, window, [](const QString& text) {
        if (Shell* s = shell())
            s->setStatusText(text);
    });
    QObject::connect(window, &W::payerPanelChanged, window, [](const QString& text) {
        if (Shell* s = shell())
            s->setPayerPanel(text);
    });
    QObject::connect(window, &W::companyIndexChanged, window, [](const QString& index) {
        if (Shell* s = shell())
            s->setCompIndex(index);
    });
}

// The window's background in `back`; the boxes the user types in stay white.
inline void paintWindow(QWidget* window, const QColor& back, std::initializer_list<QWidget*> boxes)
{
    QPalette p = window->palette();
    p.setColor(QPalette::Window, back);
    window->setPalette(p);
    window->setAutoFillBackground(true);
    for (QWidget* w : boxes)
        vexa::ui::setBack(w, Qt::white);
}

// Moves the combo box onto the entry its typed text matches, if one does, without a click event.
inline void snapToEntry(QComboBox* c)
{
    const int match = modCompany::matchingEntry(vexa::ui::itemsOf(c), c->currentText());
    if (match >= 0) {
        const QSignalBlocker block(c);
        c->setCurrentIndex(match);
    }
}

// cboCountry's click: the entry snapped to, and its code and name shown in the window's two country
// boxes (the name kept where the entry names none).
template <class Box> void showCountryChoice(QComboBox* cboCountry, Box* code, Box* name)
{
    snapToEntry(cboCountry);
    const modCompany::CountryChoice choice = modCompany::parseCountryEntry(cboCountry->currentText());
    if (choice.code.isEmpty()) {
        code->clear();
    } else {
        code->setText(choice.code);
        if (choice.name)
            name->setText(*choice.name);
    }
}

// Only the two boxes of the address kind chosen in cboCountryList take Tab stops.
template <class W> void setAddressTabStops(W& w)
{
    for (QWidget* b : std::initializer_list<QWidget*> {
             w.cboState, w.txtZip, w.txtLocale, w.txtPostal, w.cboProvince, w.txtCanadaPostal })
        b->setFocusPolicy(Qt::ClickFocus);
    const QString kind = w.cboCountryList->currentText();
    auto stop = [](QWidget* a, QWidget* b) {
        a->setFocusPolicy(Qt::StrongFocus);
        b->setFocusPolicy(Qt::StrongFocus);
    };
    if (kind == QStringView(u"USA"))
        stop(w.cboState, w.txtZip);
    else if (kind == QStringView(u"Canada"))
        stop(w.cboProvince, w.txtCanadaPostal);
    else if (kind == QStringView(u"Other"))
        stop(w.txtLocale, w.txtPostal);
}

// Shows the address part of the window's form `f` (its fields named as the boxes) in the boxes.
template <class W, class F> void writeAddressBoxes(W& w, const F& f)
{
    w.txtAddress1->setText(f.txtAddress1);
    w.txtAddress2->setText(f.txtAddress2);
    w.txtCity->setText(f.txtCity);
    vexa::ui::setComboText(w.cboState, f.cboState);
    w.txtZip->setText(f.txtZip);
    vexa::ui::setComboText(w.cboProvince, f.cboProvince);
    w.txtCanadaPostal->setText(f.txtCanadaPostal);
    w.txtLocale->setText(f.txtLocale);
    w.txtPostal->setText(f.txtPostal);
}

} // namespace payerWindows
