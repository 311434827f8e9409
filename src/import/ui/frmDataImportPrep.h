#pragma once
// "Import Payees' Data": imports a payer's recipient list or forms of one type from a workbook,
// deletes what such imports brought (Reset DB) and saves the empty workbook of an entry (Template).
// The payer window hands over its payer through SharedState (ImportPayerShown) before showing it.
// The handlers read the boxes into an ImportContext, run the import core and word what it returns.
#include "common/SharedState.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vexa::forms {
struct ImportContext;
enum class ImportMode;
struct ImportResult;
} // namespace vexa::forms
namespace vexa::import {
struct ImportEntry;
} // namespace vexa::import

class frmDataImportPrep : public QWidget {
    Q_OBJECT
public:
    explicit frmDataImportPrep(QWidget* parent = nullptr);

    // ---- controls ----
    QLabel* Label5;
    QLabel* lblCompany;
    QLabel* Label7;
    QComboBox* cboTaxForm;
    QLabel* Label1;
    QLineEdit* txtExcelRecord;
    QLineEdit* txtYear; // the year the imported forms correct; shown for a form that asks one
    QGroupBox* fraFormat;
    QRadioButton* optSpreadsheet;
    QRadioButton* optASCII; // never shown: every import reads a workbook
    QLabel* lblDirectory;
    QLabel* SSPanel;
    QPushButton* cmdImportHelp;
    QPushButton* cmdDBReset;
    QPushButton* cmdTemplate;
    QPushButton* cmdImport;
    QPushButton* cmdCancel; // stops an import under way
    QPushButton* cmdClose;

    // The payer the window imports for, as the payer window handed it over.
    const SharedState::ImportPayer& payer() const { return m_payer; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void FillTaxFormList();
    void cboTaxForm_Click();
    void txtExcelRecord_KeyPress(int& keyAscii);
    void showYearBox();
    void cmdImport_Click();
    void cmdDBReset_Click();
    void cmdTemplate_Click();
    void cmdClose_Click();

    void takePayer();
    vexa::forms::ImportContext context() const;
    // Whether the entry may be imported now, the user told why not where it may not.
    bool importAllowed(const vexa::import::ImportEntry& entry);
    // Overwrite or Add, as the user answers the question that names what Overwrite deletes; nothing,
    // once he has been told, when he cancels or what it deletes could not be read.
    std::optional<vexa::forms::ImportMode> askImportMode(const vexa::import::ImportEntry& entry);
    // The import of the chosen workbook, the window's status line showing its progress.
    void runImport(const vexa::import::ImportEntry& entry, vexa::forms::ImportContext& context);
    void importRecipientList(vexa::forms::ImportContext& context);
    void importForms(const vexa::import::ImportEntry& entry, vexa::forms::ImportContext& context);
    // The entry the tax form box names; nothing, once the user has been told, when it names none.
    std::optional<vexa::import::ImportEntry> chosenEntry();
    std::optional<QString> chooseWorkbook(const QString& title);
    void setRunning(bool running);
    void setStatus(const QString& text);
    void cancelledImport();
    // Words a cancelled or failed step of a form import; true when the import ends there.
    bool stopped(const vexa::forms::ImportResult& result, const QString& entryText);

    SharedState::ImportPayer m_payer;
    bool m_running = false;
    bool m_cancelRequested = false;
    QList<QWidget*> m_enabledBeforeRun;
};
