; The installer for Windows, built by tools/windows-release.sh with makensis:
;   makensis -INPUTCHARSET UTF8 -DNAMES=<vitrine_release.nsh> -DFILES=<files.nsh>
;            -DOUTFILE=<setup.exe> vitrine.nsi
; NAMES, written by the Windows build from project(), defines VERSION, COMPANY,
; COPYRIGHT and ICON; FILES, written by the release script, holds the macros
; install_files and uninstall_files for the program's folder.
;
; It installs for the current user alone, without administrator rights, into the
; user's programs folder, and leaves the user's settings (%APPDATA%\Tavrik) alone.

!include "${NAMES}"
!include "${FILES}"
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\vitrine"

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestSupportedOS Win10
ManifestDPIAware true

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

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The installer speaks the language of Windows where it is one of these.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Danish"
!insertmacro MUI_LANGUAGE "German"

Section "vitrine"
    ; An older installation is removed first, so that none of its files that this
    ; version no longer has stays behind. Run in place (_?=), its uninstaller is
    ; waited for, and leaves only itself.
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\uninstall.exe"
        ExecWait '"$0\uninstall.exe" /S _?=$0'
        Delete "$0\uninstall.exe"
        RMDir "$0"
    ${EndIf}

    !insertmacro install_files
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\vitrine.lnk" "$INSTDIR\vitrine.exe"

    ; The entry of the installed-apps list, for the current user.
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "vitrine"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vitrine.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $1 $2 $3
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $1
SectionEnd

; Removes what the installer put there, file by file; a folder goes only once it
; is empty, so nothing the user put into it is lost.
Section "Uninstall"
    !insertmacro uninstall_files
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\vitrine.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
