#pragma once
// The file encryption panel `pFileEnDecrypt`: a source file, the result file (its name proposed
// from the source and the direction), the passphrase (typed hidden, or a random one made here)
// and whether the result opens afterwards. A decrypted result opens in the editor, an
// encrypted one shows in the desktop's file manager.
#include <functional>

#include "core/panels/InputPanel.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

class FileEncryptionPanel : public InputPanel
{
    Q_OBJECT
public:
    // `openFile` opens a decrypted result in the editor.
    FileEncryptionPanel(InputPanelHost& host, std::function<void(const QString&)> openFile);

    // Shows the panel modally, the source set to `activeFile` when there is one.
    bool run(const QString& caption, const QString& activeFile);
    // The OK button: empty when it worked, else what went wrong (also shown).
    QString apply();

    QLineEdit* sourceEdit() const { return m_source; }
    QLineEdit* resultEdit() const { return m_result; }
    QLineEdit* keyEdit() const { return m_key; }
    QRadioButton* decryptButton() const { return m_decrypt; }

private:
    void proposeResult();
    void browse();

    std::function<void(const QString&)> m_openFile;
    QRadioButton* m_encrypt;
    QRadioButton* m_decrypt;
    QLineEdit* m_source;
    QLineEdit* m_result;
    QCheckBox* m_autoName;
    QLineEdit* m_key;
    QCheckBox* m_openAfter;
};
