; The installer of Velarix for Windows (packaging/windows/package.sh gives the defines):
; VERSION, FILES (File lines for the program folder), REMOVE (Delete/RMDir lines for the same
; files), LICENSE_FILE, ICON, OUTFILE. Installs for all users into the program folder with a
; Start-menu entry and an uninstaller that removes everything it installed. /S installs silently.
; A 64-bit installer for the 64-bit program (it also runs where no 32-bit layer is, as in
; a 64-bit-only Wine).
Target amd64-unicode
!include "MUI2.nsh"

Name "Velarix"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Velarix"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=1031 "ProductName" "Velarix"
VIAddVersionKey /LANG=1031 "FileDescription" "Velarix ${VERSION} - Installation"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "CompanyName" "Velarix"
VIAddVersionKey /LANG=1031 "LegalCopyright" "MIT; Qt und Tahoma: LGPL"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velarix"

!insertmacro MUI_PAGE_LICENSE "${LICENSE_FILE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Function .onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Section "Velarix"
!include "${FILES}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Velarix.lnk" "$INSTDIR\velarix.exe" "" "$INSTDIR\velarix.exe" 0
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Velarix"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Velarix"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velarix.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Velarix.lnk"
!include "${REMOVE}"
  Delete "$INSTDIR\uninstall.exe"
  ; Only when empty: files the user put there stay.
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
