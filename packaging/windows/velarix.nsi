; The installer of Velarix for Windows (packaging/windows/package.sh gives the defines):
; VERSION, FILES (File lines for the program folder), REMOVE (Delete/RMDir lines for the same
; files), LICENSE_FILE, ICON, OUTFILE, SIZE_KB (the installed files' size in KiB).
;
; It installs either for all users (administrator rights; the program folder, the common Start
; menu, HKLM) or for this user only (no administrator rights; %LOCALAPPDATA%\Programs\Velarix,
; the user's Start menu, HKCU), with the Start-menu entries "Velarix", "Velarix Bemessung" and
; "Velarix-Eingabeaufforderung" (a console with velarix-cli on its PATH), optionally a desktop
; shortcut and the program folder on the user's PATH. Its uninstaller removes everything it
; installed, the PATH entry included.
;
; Before it copies anything it checks that no Velarix program of the folder runs (a running
; program's files cannot be replaced). Interactively it asks the user to close it and checks
; again; silently it ends with exit code 3 and has written nothing.
;
; Command line (also with /S, silently):
;   /AllUsers      for all users (the default of an administrator)
;   /CurrentUser   for this user only (the default of anyone else)
;   /Desktop       with the desktop shortcut
;   /Path          with the program folder on the user's PATH
;   /D=FOLDER      another program folder (NSIS's own switch; last on the line)
; /AllUsers without administrator rights ends with exit code 4 and writes nothing.
;
; A 64-bit installer for the 64-bit program (it also runs where no 32-bit layer is, as in
; a 64-bit-only Wine).
Target amd64-unicode
Unicode true
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "WordFunc.nsh"
!include "nsDialogs.nsh"
!include "WinMessages.nsh"
!include "Sections.nsh"

Name "Velarix"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Velarix"
; Administrators are asked for their rights (they may install for everyone); anyone else
; installs for themselves without being asked.
RequestExecutionLevel highest
ManifestDPIAware true
SetCompressor /SOLID lzma
VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=1031 "ProductName" "Velarix"
VIAddVersionKey /LANG=1031 "FileDescription" "Velarix ${VERSION} - Installation"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "CompanyName" "Velarix"
VIAddVersionKey /LANG=1031 "LegalCopyright" "MIT; Qt und Tahoma: LGPL"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velarix"
!define ENVIRONMENT_KEY "Environment"
!define PROMPT_LINK "Velarix-Eingabeaufforderung.lnk"
!define PROMPT_SCRIPT "velarix-eingabeaufforderung.cmd"
!define EXIT_RUNNING 3
!define EXIT_NO_RIGHTS 4

Var AllUsers      ; 1: for all users, 0: for this user
Var IsAdmin
Var AllUsersRadio
Var CurrentUserRadio

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\velarix.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Velarix starten"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\Liesmich.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Liesmich anzeigen"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_LICENSE "${LICENSE_FILE}"
Page custom ModePage ModePageLeave
!insertmacro MUI_PAGE_COMPONENTS
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; The installation mode's folder, Start menu and registry root.
Function UseMode
  ${If} $AllUsers == 1
    SetShellVarContext all
    StrCpy $INSTDIR "$PROGRAMFILES64\Velarix"
  ${Else}
    SetShellVarContext current
    StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Velarix"
  ${EndIf}
FunctionEnd

; $R3 = 1 while a program of the folder runs, else 0: Windows keeps a running program's file
; (and the DLLs it loaded) from being opened for writing.
Function CheckRunning
  StrCpy $R3 0
  ${ForEach} $R0 0 1 + 1
    ${If} $R0 == 0
      StrCpy $R1 "$INSTDIR\velarix.exe"
    ${Else}
      StrCpy $R1 "$INSTDIR\velarix-cli.exe"
    ${EndIf}
    ${If} ${FileExists} "$R1"
      ClearErrors
      FileOpen $R2 "$R1" a
      ${If} ${Errors}
        StrCpy $R3 1
      ${Else}
        FileClose $R2
      ${EndIf}
    ${EndIf}
  ${Next}
FunctionEnd

; Interactively asks until no program of the folder runs or the user cancels; silently ends the
; installer with EXIT_RUNNING.
Function WaitUntilClosed
  ${Do}
    Call CheckRunning
    ${If} $R3 == 0
      Return
    ${EndIf}
    ${If} ${Silent}
      SetErrorLevel ${EXIT_RUNNING}
      Quit
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Velarix läuft noch und kann so nicht ersetzt werden.$\r$\n$\r$\nBitte schließen Sie Velarix (und jede Eingabeaufforderung, in der velarix-cli läuft) und versuchen Sie es dann erneut." /SD IDCANCEL IDRETRY again
    SetErrorLevel ${EXIT_RUNNING}
    Quit
  again:
  ${Loop}
FunctionEnd

Function ModePage
  !insertmacro MUI_HEADER_TEXT "Installationsart" "Für wen soll Velarix installiert werden?"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateRadioButton} 0 10u 100% 12u "Für alle Benutzer dieses Computers (Administratorrechte)"
  Pop $AllUsersRadio
  ${NSD_CreateLabel} 12u 24u -12u 12u "in $PROGRAMFILES64\Velarix"
  Pop $0
  ${NSD_CreateRadioButton} 0 46u 100% 12u "Nur für mich (keine Administratorrechte nötig)"
  Pop $CurrentUserRadio
  ${NSD_CreateLabel} 12u 60u -12u 12u "in $LOCALAPPDATA\Programs\Velarix"
  Pop $0
  ${If} $IsAdmin != 1
    EnableWindow $AllUsersRadio 0
  ${EndIf}
  ${If} $AllUsers == 1
    ${NSD_Check} $AllUsersRadio
  ${Else}
    ${NSD_Check} $CurrentUserRadio
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function ModePageLeave
  ${NSD_GetState} $AllUsersRadio $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $AllUsers 1
  ${Else}
    StrCpy $AllUsers 0
  ${EndIf}
  Call UseMode
FunctionEnd

Function DirectoryLeave
  Call WaitUntilClosed
FunctionEnd

Section "Velarix" SecProgram
  SectionIn RO
  ; The programs may have been started since the pages were left.
  Call WaitUntilClosed
!include "${FILES}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Velarix.lnk" "$INSTDIR\velarix.exe" "" "$INSTDIR\velarix.exe" 0
  ; The designer's window straight away, in front of the main window.
  CreateShortCut "$SMPROGRAMS\Velarix Bemessung.lnk" "$INSTDIR\velarix.exe" "--bemessung" \
    "$INSTDIR\velarix.exe" 0 SW_SHOWNORMAL "" "Velarix mit dem Fenster Bemessung"
  ; The console starts in the user's own folder.
  SetOutPath "$PROFILE"
  CreateShortCut "$SMPROGRAMS\${PROMPT_LINK}" "$SYSDIR\cmd.exe" '/k ""$INSTDIR\${PROMPT_SCRIPT}""' \
    "$INSTDIR\velarix-cli.exe" 0 SW_SHOWNORMAL "" "Eingabeaufforderung mit velarix-cli"
  SetOutPath "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Velarix"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Velarix"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velarix.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "https://velarix.example/"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "HelpLink" "$INSTDIR\Liesmich.txt"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section /o "Desktop-Verknüpfung" SecDesktop
  CreateShortCut "$DESKTOP\Velarix.lnk" "$INSTDIR\velarix.exe" "" "$INSTDIR\velarix.exe" 0
SectionEnd

Section /o "velarix-cli im PATH" SecPath
  ReadRegStr $0 HKCU "${ENVIRONMENT_KEY}" "Path"
  ; Already there: nothing to add, and the uninstaller leaves it, as it found it.
  ${WordFind} ";$0;" ";$INSTDIR;" "E*" $1
  ${If} ${Errors}
    ${If} $0 == ""
      StrCpy $0 "$INSTDIR"
    ${Else}
      StrCpy $0 "$0;$INSTDIR"
    ${EndIf}
    WriteRegExpandStr HKCU "${ENVIRONMENT_KEY}" "Path" "$0"
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "AddedToPath" 1
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
  ${EndIf}
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "Velarix, velarix-cli und die Einträge im Startmenü"
  !insertmacro MUI_DESCRIPTION_TEXT ${SecDesktop} "Eine Verknüpfung mit Velarix auf dem Desktop"
  !insertmacro MUI_DESCRIPTION_TEXT ${SecPath} "Der Programmordner im Suchpfad des Benutzers, so dass velarix-cli in jeder Eingabeaufforderung aufrufbar ist"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
  SetRegView 64
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == "Admin"
    StrCpy $IsAdmin 1
    StrCpy $AllUsers 1
  ${Else}
    StrCpy $IsAdmin 0
    StrCpy $AllUsers 0
  ${EndIf}
  ${GetParameters} $R9
  ClearErrors
  ${GetOptions} $R9 "/CurrentUser" $0
  ${IfNot} ${Errors}
    StrCpy $AllUsers 0
  ${EndIf}
  ClearErrors
  ${GetOptions} $R9 "/AllUsers" $0
  ${IfNot} ${Errors}
    ${If} $IsAdmin != 1
      MessageBox MB_OK|MB_ICONSTOP "Für alle Benutzer installieren kann nur ein Administrator." /SD IDOK
      SetErrorLevel ${EXIT_NO_RIGHTS}
      Quit
    ${EndIf}
    StrCpy $AllUsers 1
  ${EndIf}
  ; A folder given with /D= is in $INSTDIR already and stays.
  ${If} $INSTDIR == "$PROGRAMFILES64\Velarix"
    Call UseMode
  ${ElseIf} $AllUsers == 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
  ClearErrors
  ${GetOptions} $R9 "/Desktop" $0
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecDesktop}
  ${EndIf}
  ClearErrors
  ${GetOptions} $R9 "/Path" $0
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecPath}
  ${EndIf}
  ${If} ${Silent}
    Call WaitUntilClosed
  ${EndIf}
FunctionEnd

; The uninstaller belongs to the mode whose uninstall entry names its folder.
Function un.onInit
  SetRegView 64
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    StrCpy $AllUsers 0
    SetShellVarContext current
  ${Else}
    StrCpy $AllUsers 1
    SetShellVarContext all
  ${EndIf}
FunctionEnd

Section "Uninstall"
  ReadRegDWORD $1 SHCTX "${UNINSTALL_KEY}" "AddedToPath"
  ${If} $1 == 1
    ReadRegStr $0 HKCU "${ENVIRONMENT_KEY}" "Path"
    ${WordReplace} ";$0;" ";$INSTDIR;" ";" "+" $0
    ; The separators added above, and the one left where the entry was first or last.
    ${WordReplace} "$0" ";" "" "{}*" $0
    ${If} $0 == ""
      DeleteRegValue HKCU "${ENVIRONMENT_KEY}" "Path"
    ${Else}
      WriteRegExpandStr HKCU "${ENVIRONMENT_KEY}" "Path" "$0"
    ${EndIf}
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
  ${EndIf}
  Delete "$SMPROGRAMS\Velarix.lnk"
  Delete "$SMPROGRAMS\Velarix Bemessung.lnk"
  Delete "$SMPROGRAMS\${PROMPT_LINK}"
  Delete "$DESKTOP\Velarix.lnk"
!include "${REMOVE}"
  Delete "$INSTDIR\uninstall.exe"
  ; Only when empty: files the user put there stay.
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ${If} $AllUsers != 1
    ; The folder made for the user's programs, should it hold nothing else.
    RMDir "$LOCALAPPDATA\Programs"
  ${EndIf}
SectionEnd
