#pragma once
// The file encryption panel `pFileEnDecrypt`: a source file, the result file (its name proposed
// from the source and the direction, the source itself allowed), the passphrase (typed hidden
// and, for encrypting, typed twice; or a random one made here) and whether the result opens
// afterwards. The old format, scrambled under a number, is read when a source is not sealed and
// written only when asked for, under a warning that it hides nothing. A decrypted result opens in the editor, an
// encrypted one shows in the desktop's file manager.

#include "core/panels/InputPanel.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class FileEncryptionPanel : public InputPanel
{
    Q_OBJECT
public:
    explicit FileEncryptionPanel(InputPanelHost& host);

    // Shows the panel modally, the source set to `activeFile` when there is one.
    bool run(const QString& caption, const QString& activeFile);
    // The OK button: empty when it worked, else what went wrong (also shown).
    QString apply();

    QLineEdit* sourceEdit() const { return m_source; }
    QLineEdit* resultEdit() const { return m_result; }
    QLineEdit* keyEdit() const { return m_key; }
    QLineEdit* repeatEdit() const { return m_repeat; }
    QRadioButton* decryptButton() const { return m_decrypt; }
    QCheckBox* oldFormatBox() const { return m_oldFormat; }

signals:
    // A decrypted result, to open in the editor.
    void openWanted(const QString& file);

private:
    void proposeResult();
    void browse();
    void showKeyFields();
    // The key checks before anything is written: empty when they pass, else the message shown.
    QString checkKey(bool decrypt, const QString& source);

    QRadioButton* m_encrypt;
    QRadioButton* m_decrypt;
    QLineEdit* m_source;
    QLineEdit* m_result;
    QCheckBox* m_autoName;
    QLineEdit* m_key;
    QLineEdit* m_repeat;
    QLabel* m_keyLabel;
    QLabel* m_repeatLabel;
    QCheckBox* m_oldFormat;
    QLabel* m_oldFormatWarning;
    QCheckBox* m_openAfter;
};
