; The Windows installer of Salvora: for the current user, no administrator rights, into
; %LOCALAPPDATA%\Programs\Salvora, which stays writable for the database the program keeps beside
; itself. Installing over an older version replaces the programs only; uninstalling removes the programs,
; the shortcuts and the entry in the installed-programs list, never the database, the settings, the
; backups or the crediting files. Runs silently with /S.
; Built by the target "installer" of a Windows build (installer/CMakeLists.txt), which defines VERSION,
; VERSION_QUAD, PROGRAMS (the folder of salvora.exe and salvora-cli.exe), ICON and OUT_FILE.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Salvora"
!define UNINSTALLER "Uninstall Salvora.exe"

Name "Salvora ${VERSION}"
OutFile "${OUT_FILE}"
InstallDir "$LOCALAPPDATA\Programs\Salvora"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Salvora ${VERSION}"

VIProductVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=1033 "ProductName" "Salvora"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "Salvora ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "Salvora"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Salvora"

!include "MUI2.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\salvora.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Salvora"
!define MUI_DIRECTORYPAGE_TEXT_TOP "Salvora keeps its database, settings and crediting files in the folder it is installed in. To upgrade, choose the folder of the installed version: its data is kept."
!define MUI_UNCONFIRMPAGE_TEXT_TOP "Salvora will be removed from the folder below. The database, the settings, the backups and the crediting files in it are kept; delete them yourself once you no longer need them."

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "Salvora"
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    ; Only the programs: whatever else the folder holds is the user's data.
    File "${PROGRAMS}/salvora.exe"
    File "${PROGRAMS}/salvora-cli.exe"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    CreateShortcut "$SMPROGRAMS\Salvora.lnk" "$INSTDIR\salvora.exe" "" "$INSTDIR\salvora.exe" 0
    CreateShortcut "$DESKTOP\Salvora.lnk" "$INSTDIR\salvora.exe" "" "$INSTDIR\salvora.exe" 0

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Salvora"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Salvora"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\salvora.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Delete "$INSTDIR\salvora.exe"
    Delete "$INSTDIR\salvora-cli.exe"
    Delete "$INSTDIR\${UNINSTALLER}"
    Delete "$SMPROGRAMS\Salvora.lnk"
    Delete "$DESKTOP\Salvora.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ; The folder goes only when nothing is left in it.
    RMDir "$INSTDIR"
    DetailPrint "The database, settings, backups and crediting files in $INSTDIR are kept."
SectionEnd
