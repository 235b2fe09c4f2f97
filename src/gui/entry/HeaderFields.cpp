/*
 * Builds the read-only employee header as a two-row grid of labelled boxes whose object names come
 * from the given prefix, and fills it from an EmployeeHeader by copying the name, identification
 * number and country.
 */
#include "entry/HeaderFields.h"

#include "entry/Grid.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace salvora::gui {

namespace {

QLineEdit* readOnlyBox(const QString& name) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setReadOnly(true);
    // NoFocus keeps these boxes out of the tab order and out of focus moves.
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

} // namespace

HeaderFields::HeaderFields(const QString& prefix, QWidget* parent)
    : QWidget(parent), m_name(readOnlyBox(prefix + "Name")), m_idNo(readOnlyBox(prefix + "IDNo")),
      m_country(readOnlyBox(prefix + "Country")) {
    // Hidden but still filled by showHeader, so its text stays readable by name.
    m_country->hide();
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel("Employee Name : "), 0, 0, Qt::AlignRight);
    layout->addWidget(m_name, 0, 1);
    layout->addWidget(new QLabel("Identification No : "), 1, 0, Qt::AlignRight);
    layout->addWidget(m_idNo, 1, 1);
    layout->addWidget(m_country, 1, 2);
    layout->setColumnStretch(1, 1);
}

void HeaderFields::showHeader(const entry::EmployeeHeader& header) {
    m_name->setText(qstr(header.name));
    m_idNo->setText(qstr(header.idNo));
    m_country->setText(qstr(header.country));
}

} // namespace salvora::gui
