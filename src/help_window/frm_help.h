// help_window/frm_help.h: the help window: the Rules and About pages, read from
// their text files, and the link to the maker's web site on the About page.
#pragma once

#include <QDialog>

#include <cstddef>
#include <cstdint>
#include <map>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class LinkLabel;

// The page the help window opens on. Only the Help menu's commands write it, just
// before they show the window; the window reads it once per showing and never writes it.
extern std::int16_t help_page;
constexpr std::int16_t kRulesPage = 0, kAboutPage = 1;

// The page files, in the program folder.
inline constexpr char kRulesFile[] = "rules.txt";
inline constexpr char kAboutFile[] = "halvek.txt";
// A page is read up to this many bytes; a longer one is shown cut after its last line
// break within them, so reading and showing it stays quick and small.
constexpr std::size_t kPageLimit = 1024 * 1024;

// The maker's web site: the link opens the address and shows the host name.
inline constexpr char kMakerAddress[] = "https://halvek.example/";
inline constexpr char kMakerHost[] = "halvek.example";

// Designed indices of the btn_help array: 0, 5 and 4, not 0, 1 and 2.
constexpr std::int16_t kRulesButton = 0, kAboutButton = 5, kOkButton = 4;

// Create it on the stack and exec() it: the constructor lays it out, the first
// showing focuses "OK" and shows the page of help_page, and closing ends exec().
// A window is meant to be shown once; the next showing is a new window.
class frm_help : public QDialog
{
    Q_OBJECT
public:
    explicit frm_help(QWidget *parent = nullptr);

    // Replaces the whole text with the content of file_name in the program folder,
    // read afresh, up to kPageLimit; a missing or unreadable file gives an empty text.
    // A page translated into the player's language, where there is one, stands in for
    // file_name (helpPageFile() in help_pages.h).
    void DisplayHelp(const QString &file_name);
    // kRulesButton and kAboutButton show their page (reading its file again, even
    // when it is the page on screen); kOkButton closes the window.
    void btn_help_Click(std::int16_t index);

    // The controls, public so that the board's tests and ours can reach them.
    QPlainTextEdit *txt_help = nullptr;
    std::map<std::int16_t, QPushButton *> btn_help;
    QLabel *img_help2 = nullptr;  // the emblem: Rules page only
    QLabel *img_logo = nullptr;   // the maker's logo: About page only
    LinkLabel *lbl_url = nullptr; // About page only

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void Form_Activate();
    void showPage(std::int16_t page);
    void lbl_url_Click();
    QString ReadHelpFile(const QString &path);

    bool m_activated = false;
};
