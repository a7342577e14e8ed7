; The installer for Windows, built by tools/windows-release.sh with makensis:
;   makensis -INPUTCHARSET UTF8 -DNAMES=<vitrine_release.nsh> -DFILES=<files.nsh>
;            -DOUTFILE=<setup.exe> vitrine.nsi
; NAMES, written by the Windows build from CMakeLists.txt and app/CMakeLists.txt,
; defines VERSION, COMPANY, COPYRIGHT, ICON and RUNNING_MARK, the name of the mutex
; that vitrine holds while it runs. FILES, written by the release script, holds the
; macros install_files (into a folder), for_each_file and for_each_folder (each
; path inside the program's folder, the deepest folders first).
;
; It installs for the current user alone, without administrator rights, into the
; user's programs folder, and leaves the user's settings (%APPDATA%\Tavrik) alone.
; Neither the setup nor the uninstaller touches a file while vitrine runs. A setup
; puts the new version beside the installed one and puts it in its place only once
; it is complete; an uninstallation first takes every file away, and puts them all
; back when one cannot be taken. A failure leaves the exit code 2.

!include "${NAMES}"
!include "${FILES}"
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\vitrine"
; Beside the program's folder while a setup runs: the new version until it is
; complete, then the old one until it is deleted.
!define STAGED ".installing"
!define REPLACED ".replaced"
; Inside the program's folder while an uninstallation runs: its files, taken away.
!define TAKEN "~uninstalling"
; An uninstaller run in its own folder cannot delete its own file while it runs:
; a copy of it there deletes that file once it has ended.
!define LEFT_UNINSTALLER "$TEMP\vitrine-uninstall.exe"
!define SYNCHRONIZE 0x00100000

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestSupportedOS Win10
ManifestDPIAware true
; A file that cannot be written stops the setup: a version with a file skipped
; would be put in the place of a complete one.
AllowSkipFiles off

Name "vitrine ${VERSION}"
BrandingText "${COMPANY}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\vitrine"
; A newer version goes where the older one is.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "vitrine"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "vitrine ${VERSION} setup"
VIAddVersionKey /LANG=0 "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${COPYRIGHT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\vitrine.exe"

!define MUI_DIRECTORYPAGE_TEXT_TOP "$(folder_of_its_own)"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE leave_directory_page
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The installer speaks the language of Windows where it is one of these.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Danish"
!insertmacro MUI_LANGUAGE "German"

LangString vitrine_runs ${LANG_ENGLISH} "vitrine is running. Close vitrine, then choose Retry."
LangString vitrine_runs ${LANG_DANISH} "vitrine kører. Luk vitrine, og vælg derefter Prøv igen."
LangString vitrine_runs ${LANG_GERMAN} "vitrine läuft. Schließen Sie vitrine und wählen Sie dann Wiederholen."
LangString folder_of_its_own ${LANG_ENGLISH} "vitrine is installed into a folder of its own: a new or empty folder, or that of an earlier vitrine."
LangString folder_of_its_own ${LANG_DANISH} "vitrine installeres i sin egen mappe: en ny eller tom mappe eller mappen med en tidligere vitrine."
LangString folder_of_its_own ${LANG_GERMAN} "vitrine wird in einen eigenen Ordner installiert: einen neuen oder leeren Ordner oder den eines früheren vitrine."
LangString foreign_folder ${LANG_ENGLISH} "$INSTDIR holds other files. $(folder_of_its_own)"
LangString foreign_folder ${LANG_DANISH} "$INSTDIR indeholder andre filer. $(folder_of_its_own)"
LangString foreign_folder ${LANG_GERMAN} "$INSTDIR enthält andere Dateien. $(folder_of_its_own)"
LangString not_written ${LANG_ENGLISH} "vitrine could not be written beside $INSTDIR. Nothing was changed."
LangString not_written ${LANG_DANISH} "vitrine kunne ikke skrives ved siden af $INSTDIR. Intet blev ændret."
LangString not_written ${LANG_GERMAN} "vitrine konnte nicht neben $INSTDIR geschrieben werden. Es wurde nichts geändert."
LangString not_replaced ${LANG_ENGLISH} "The installed vitrine could not be replaced: $INSTDIR or a file in it is in use by another program. The installed vitrine is unchanged. Close that program and run the setup again."
LangString not_replaced ${LANG_DANISH} "Den installerede vitrine kunne ikke erstattes: $INSTDIR eller en fil i den bruges af et andet program. Den installerede vitrine er uændret. Luk det program, og kør installationen igen."
LangString not_replaced ${LANG_GERMAN} "Das installierte vitrine konnte nicht ersetzt werden: $INSTDIR oder eine Datei darin wird von einem anderen Programm verwendet. Das installierte vitrine ist unverändert. Schließen Sie dieses Programm und starten Sie die Installation erneut."
LangString not_removed ${LANG_ENGLISH} "vitrine could not be removed: $R9 is in use by another program. Nothing was removed. Close that program and try again."
LangString not_removed ${LANG_DANISH} "vitrine kunne ikke fjernes: $R9 bruges af et andet program. Intet blev fjernet. Luk det program, og prøv igen."
LangString not_removed ${LANG_GERMAN} "vitrine konnte nicht entfernt werden: $R9 wird von einem anderen Programm verwendet. Es wurde nichts entfernt. Schließen Sie dieses Programm und versuchen Sie es erneut."

; Asks to close vitrine as long as it runs, with Retry and Cancel; a silent run
; takes Cancel at once. $0 is "" once vitrine does not run, "runs" after Cancel.
!macro define_wait_for_vitrine UN
Function ${UN}wait_for_vitrine
    again:
    System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w "${RUNNING_MARK}") p .r0'
    ${If} $0 P= 0
        StrCpy $0 ""
        Return
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r0)'
    DetailPrint "$(vitrine_runs)"
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(vitrine_runs)" /SD IDCANCEL IDRETRY again
    StrCpy $0 "runs"
FunctionEnd
!macroend
!insertmacro define_wait_for_vitrine ""
!insertmacro define_wait_for_vitrine "un."

; Ends a run that failed with nothing changed, saying why where it is not silent.
!macro fail TEXT
    DetailPrint "${TEXT}"
    MessageBox MB_OK|MB_ICONSTOP "${TEXT}" /SD IDOK
    SetErrorLevel 2
    Abort
!macroend

!macro stop_if_vitrine_runs UN
    Call ${UN}wait_for_vitrine
    ${If} $0 != ""
        SetErrorLevel 2
        Abort
    ${EndIf}
!macroend

; $0 is "" where the program may go: a folder that does not exist, an empty one,
; or one that holds an earlier vitrine. The setup replaces that folder whole, so
; it must hold nothing else.
Function check_folder
    ${DirState} "$INSTDIR" $0
    ${If} $0 != 1
        StrCpy $0 ""
    ${ElseIf} ${FileExists} "$INSTDIR\vitrine.exe"
    ${AndIf} ${FileExists} "$INSTDIR\uninstall.exe"
        StrCpy $0 ""
    ${Else}
        StrCpy $0 "foreign"
    ${EndIf}
FunctionEnd

Function leave_directory_page
    Call check_folder
    ${If} $0 != ""
        MessageBox MB_OK|MB_ICONEXCLAMATION "$(foreign_folder)"
        Abort
    ${EndIf}
FunctionEnd

Function .onInit
    !insertmacro stop_if_vitrine_runs ""
FunctionEnd

Function .onInstFailed
    SetOutPath "$TEMP"
    RMDir /r "$INSTDIR${STAGED}"
FunctionEnd

Section "vitrine"
    !insertmacro stop_if_vitrine_runs ""
    ; A setup stopped between the two renames below left the installed version
    ; beside its folder: it goes back first.
    ${IfNot} ${FileExists} "$INSTDIR\*.*"
    ${AndIf} ${FileExists} "$INSTDIR${REPLACED}\*.*"
        Rename "$INSTDIR${REPLACED}" "$INSTDIR"
    ${EndIf}
    Call check_folder
    ${If} $0 != ""
        !insertmacro fail "$(foreign_folder)"
    ${EndIf}
    RMDir /r "$INSTDIR${STAGED}"
    RMDir /r "$INSTDIR${REPLACED}"

    ; The new version, complete, beside the installed one, which works on meanwhile.
    ; A file that cannot be written stops the setup here, and .onInstFailed
    ; removes what was written.
    !insertmacro install_files "$INSTDIR${STAGED}"
    ClearErrors
    WriteUninstaller "$INSTDIR${STAGED}\uninstall.exe"
    ; Windows renames no folder that is a program's current folder.
    SetOutPath "$TEMP"
    ${If} ${Errors}
        RMDir /r "$INSTDIR${STAGED}"
        !insertmacro fail "$(not_written)"
    ${EndIf}
    Call wait_for_vitrine
    ${If} $0 != ""
        RMDir /r "$INSTDIR${STAGED}"
        SetErrorLevel 2
        Abort
    ${EndIf}

    ; The switch. Windows renames no folder in which a file is open.
    ${If} ${FileExists} "$INSTDIR\*.*"
        ClearErrors
        Rename "$INSTDIR" "$INSTDIR${REPLACED}"
        ${If} ${Errors}
            RMDir /r "$INSTDIR${STAGED}"
            !insertmacro fail "$(not_replaced)"
        ${EndIf}
    ${EndIf}
    ClearErrors
    Rename "$INSTDIR${STAGED}" "$INSTDIR"
    ${If} ${Errors}
        Rename "$INSTDIR${REPLACED}" "$INSTDIR"
        RMDir /r "$INSTDIR${STAGED}"
        !insertmacro fail "$(not_replaced)"
    ${EndIf}

    ; The shortcut and the entry lead to the same paths as the older version's did,
    ; so they are right at every step.
    SetOutPath "$INSTDIR"
    CreateShortcut "$SMPROGRAMS\vitrine.lnk" "$INSTDIR\vitrine.exe"
    ; The entry of the installed-apps list, for the current user. Its uninstaller
    ; runs in its folder (_?=), so that its exit code is that of the uninstallation.
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "vitrine"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vitrine.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" _?=$INSTDIR'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $1 $2 $3
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $1

    ; The older version, with every file it had.
    SetOutPath "$TEMP"
    RMDir /r "$INSTDIR${REPLACED}"
SectionEnd

; The uninstallation: each file it installed goes into ${TAKEN} first. Only once
; all are there do the entry, the shortcut and the files go; else they all go back.
; Anything else in the folder stays, and with it the folder.
!macro make_taken_folder FOLDER
    CreateDirectory "$INSTDIR\${TAKEN}\${FOLDER}"
!macroend
!macro take_away FILE
    ${If} $R9 == ""
    ${AndIf} ${FileExists} "$INSTDIR\${FILE}"
        ClearErrors
        Rename "$INSTDIR\${FILE}" "$INSTDIR\${TAKEN}\${FILE}"
        ${If} ${Errors}
            StrCpy $R9 "$INSTDIR\${FILE}"
        ${EndIf}
    ${EndIf}
!macroend
!macro give_back FILE
    ${If} ${FileExists} "$INSTDIR\${TAKEN}\${FILE}"
    ${AndIfNot} ${FileExists} "$INSTDIR\${FILE}"
        Rename "$INSTDIR\${TAKEN}\${FILE}" "$INSTDIR\${FILE}"
    ${EndIf}
!macroend
!macro delete_taken FILE
    Delete "$INSTDIR\${TAKEN}\${FILE}"
!macroend
!macro remove_taken_folder FOLDER
    RMDir "$INSTDIR\${TAKEN}\${FOLDER}"
!macroend
!macro remove_folder FOLDER
    RMDir "$INSTDIR\${FOLDER}"
!macroend
!macro give_all_back
    !insertmacro for_each_file give_back
    !insertmacro give_back "uninstall.exe"
!macroend
!macro remove_taken_folders
    !insertmacro for_each_folder remove_taken_folder
    RMDir "$INSTDIR\${TAKEN}"
!macroend

Function un.onInit
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/after=" $0
    ${IfNot} ${Errors}
        ; The copy: it waits for the uninstaller with the process id $0 to end.
        System::Call 'kernel32::OpenProcess(i ${SYNCHRONIZE}, i 0, i r0) p .r1'
        ${If} $1 P<> 0
            System::Call 'kernel32::WaitForSingleObject(p r1, i 60000)'
            System::Call 'kernel32::CloseHandle(p r1)'
        ${EndIf}
        Delete "$INSTDIR\uninstall.exe"
        RMDir "$INSTDIR"
        Quit
    ${EndIf}
    !insertmacro stop_if_vitrine_runs "un."
FunctionEnd

Section "Uninstall"
    !insertmacro stop_if_vitrine_runs "un."
    SetOutPath "$TEMP"
    ; What an uninstallation that was stopped had taken away goes back first.
    !insertmacro give_all_back

    !insertmacro for_each_folder make_taken_folder
    StrCpy $R9 ""
    !insertmacro for_each_file take_away
    ${If} $EXEPATH != "$INSTDIR\uninstall.exe"
        !insertmacro take_away "uninstall.exe"
    ${EndIf}
    ${If} $R9 != ""
        !insertmacro give_all_back
        !insertmacro remove_taken_folders
        !insertmacro fail "$(not_removed)"
    ${EndIf}

    Delete "$SMPROGRAMS\vitrine.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    !insertmacro for_each_file delete_taken
    !insertmacro delete_taken "uninstall.exe"
    !insertmacro remove_taken_folders
    !insertmacro for_each_folder remove_folder
    RMDir "$INSTDIR"
    ; Run in its folder, the uninstaller cannot delete its own file.
    ${If} $EXEPATH == "$INSTDIR\uninstall.exe"
        CopyFiles /SILENT "$EXEPATH" "${LEFT_UNINSTALLER}"
        System::Call 'kernel32::GetCurrentProcessId() i .r0'
        Exec '"${LEFT_UNINSTALLER}" /after=$0 _?=$INSTDIR'
    ${EndIf}
SectionEnd
