; The setup's and the uninstaller's own texts, in the two languages they speak; NSIS's language files
; (Russian.nlf, English.nlf and MUI's and MultiUser's strings beside them) give every other text.

!define NAME_RUSSIAN "Задача о назначениях"
!define NAME_ENGLISH "Assignment problem"
LangString productName ${LANG_RUSSIAN} "${NAME_RUSSIAN}"
LangString productName ${LANG_ENGLISH} "${NAME_ENGLISH}"

; The setup's file properties: Windows shows the block of its own language.
!define SETUP_DESCRIPTION_RUSSIAN "Установка программы «${NAME_RUSSIAN}»"
!define SETUP_DESCRIPTION_ENGLISH "${NAME_ENGLISH} Setup"

LangString allUsersNeedAdministrator ${LANG_RUSSIAN} \
  "Установить $(^Name) для всех пользователей может только администратор. Запустите установку от имени администратора или установите программу только для себя."
LangString allUsersNeedAdministrator ${LANG_ENGLISH} \
  "Only an administrator can install $(^Name) for all users. Run the setup as administrator, or install the program just for yourself."
LangString uninstallNeedsAdministrator ${LANG_RUSSIAN} \
  "$(^Name) установлена для всех пользователей этого компьютера; удалить её может только администратор."
LangString uninstallNeedsAdministrator ${LANG_ENGLISH} \
  "$(^Name) is installed for all users of this computer; only an administrator can remove it."
LangString oldVersionNotRemoved ${LANG_RUSSIAN} \
  "Не удалось удалить прежнюю версию $(^Name) из папки $0. Закройте программу, если она запущена, и запустите установку снова."
LangString oldVersionNotRemoved ${LANG_ENGLISH} \
  "The earlier version of $(^Name) in $0 could not be removed. Close the program if it is running and run the setup again."
