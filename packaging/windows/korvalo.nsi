; The Windows setup program. scripts/lib/windows.sh (win_installer) passes:
;   VERSION    the version shown and compared (1.12)
;   VERSION4   the same in four numbers for the version information (1.12.0.0)
;   OUTFILE    the setup program to write
;   FILES      install.nsh: the folders and files of dist/, and korvalo-files.lst
;   REMOVE     remove.nsh: Delete and RMDir lines for every file and folder any
;              version put there (this one's and packaging/windows/earlier-files.txt)
;   SIZE_KB    the installed size
;   LICENCE    the licence shown before installing
;   ICON, SIDE, HEADER   the program's icon and the pages' pictures
;   COMPRESSOR optional, instead of solid LZMA
;   UNINSTALLER the uninstall.exe to ship, made by the uninstaller builder
;
; With BUILD_UNINSTALLER defined (REMOVE and the pictures as above, no FILES)
; it is instead the uninstaller builder: run once with /S, it writes
; uninstall.exe beside itself. NSIS makes an uninstaller from the stub and
; resources of the program that writes it, so the uninstaller gets its own
; description only when a program of its own writes it; patching the written
; file afterwards would break its integrity check.
;
; One installation at a time, for all users (Program Files, HKLM) or for the
; current user only ($LOCALAPPDATA\Programs, HKCU); the folder is remembered in
; the uninstall entry, and an installation found elsewhere is removed by its own
; uninstaller before this one is written. korvalo-files.lst in the folder lists
; what was installed; the uninstaller and an upgrade remove exactly the listed
; files, so a korvalo.ini put beside the program stays.
;
; Command line (silent: /S):
;   /AllUsers      for all users (the default for an administrator)
;   /CurrentUser   for the current user only (the default for anyone else)
;   /D=<folder>    the folder, last on the line
; Exit codes: 0 installed, 1 cancelled, 2 Korvalo is running (nothing was
; touched), 3 a newer version is installed (silent; nothing was touched), 4 a
; per-user installation asked for where one for all users is (silent; nothing
; was touched). The uninstaller: 0 removed, 1 cancelled, 2 Korvalo is running.
Unicode true
; 64-bit Wine (and 64-bit Windows) runs the 64-bit installer stub.
Target amd64-unicode

!define PRODUCT "Korvalo"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvalo"
!define LIST "korvalo-files.lst"
!define EXIT_RUNNING 2
!define EXIT_NEWER 3
!define EXIT_OTHER_MODE 4

!define MULTIUSER_EXECUTIONLEVEL Highest
!ifdef BUILD_UNINSTALLER
  ; The setup side's functions of the includes are never called here.
  !pragma warning disable 6010
!else
  !define MULTIUSER_NOUNINSTALL
!endif
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
; The remembered folder: the uninstall entry's own, in the hive of the mode.
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
; An administrator who installed for himself alone is offered that again.
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INIT_TEXT_ALLUSERSNOTPOSSIBLE \
  "Instalacja dla wszystkich użytkowników wymaga uprawnień administratora. Uruchom instalator z opcją /CurrentUser, aby zainstalować program tylko dla siebie."
!include "MultiUser.nsh"
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "TextFunc.nsh"
!include "WordFunc.nsh"
!include "x64.nsh"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
!define /ifndef COMPRESSOR "/SOLID lzma"
SetCompressor ${COMPRESSOR}
ShowInstDetails show
ShowUninstDetails show
BrandingText "${PRODUCT} ${VERSION}"
; Sharp at 150 % and above; the pages are laid out in dialog units.
ManifestDPIAware true

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=1045 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1045 "ProductVersion" "${VERSION4}"
VIAddVersionKey /LANG=1045 "FileVersion" "${VERSION4}"
!ifdef BUILD_UNINSTALLER
  VIAddVersionKey /LANG=1045 "FileDescription" "Deinstalator programu ${PRODUCT} — katalog maszyn rolniczych"
!else
  VIAddVersionKey /LANG=1045 "FileDescription" "Instalator programu ${PRODUCT} — katalog maszyn rolniczych"
!endif
VIAddVersionKey /LANG=1045 "CompanyName" "Zespół Korvalo"
VIAddVersionKey /LANG=1045 "LegalCopyright" "© 2021 Zespół Korvalo"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${SIDE}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${SIDE}"
!define MUI_HEADERIMAGE
!define MUI_HEADERIMAGE_RIGHT
!define MUI_HEADERIMAGE_BITMAP "${HEADER}"
!define MUI_HEADERIMAGE_UNBITMAP "${HEADER}"
!define MUI_ABORTWARNING

!ifndef BUILD_UNINSTALLER
Var FinishText
; The place of the settings file the finish page offers for copying, or "".
Var FinishIniPath

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
; Asked once, when the mode and the folder are chosen; "Nie" stays here.
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckInstalled
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_PRE FinishPre
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FinishShow
!define MUI_FINISHPAGE_TEXT "$FinishText"
!define MUI_FINISHPAGE_TEXT_LARGE
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION RunKorvalo
!insertmacro MUI_PAGE_FINISH
!else
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!endif
!insertmacro MUI_LANGUAGE "Polish"

; The side the program is: "" the setup program, "un." the uninstaller.
!ifdef BUILD_UNINSTALLER
  !define SIDE_PREFIX "un."
  !define SIDE_STRFUNC Un
!else
  !define SIDE_PREFIX ""
  !define SIDE_STRFUNC ""
!endif

; Korvalo marks that it runs with a named mutex (base/platform/instance.h), in
; the session's namespace and, where Windows allows, the global one. Asks to
; close it (Ponów próbę/Anuluj); silent, or when cancelled, the setup ends here
; with EXIT_RUNNING before any file is touched.
!macro CHECK_RUNNING UN
Function ${UN}CheckRunning
  Push $0
  ${Do}
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Local\KorvaloRunning") p .r0'
    ${If} $0 P= 0
      System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Global\KorvaloRunning") p .r0'
    ${EndIf}
    ${If} $0 P= 0
      ${Break}
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r0)'
    ${If} ${Silent}
      SetErrorLevel ${EXIT_RUNNING}
      Quit
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "Korvalo jest uruchomiony. Zamknij program i kliknij Ponów próbę." IDRETRY retry
    SetErrorLevel ${EXIT_RUNNING}
    Quit
    retry:
  ${Loop}
  Pop $0
FunctionEnd
!macroend
!insertmacro CHECK_RUNNING "${SIDE_PREFIX}"

; Removes what korvalo-files.lst in $INSTDIR names: files, then folders (a
; line ending in "\", removed only when empty), then whatever any version is
; known to have installed. Nothing outside $INSTDIR: a line that climbs out or
; names a drive is passed over, and so is a korvalo.ini.
!macro REMOVE_INSTALLED UN SF
Function ${UN}RemoveInstalled
  Push $0
  Push $1
  Push $2
  ClearErrors
  FileOpen $0 "$INSTDIR\${LIST}" r
  ${IfNot} ${Errors}
    ${Do}
      ClearErrors
      FileRead $0 $1
      ${If} ${Errors}
        ${Break}
      ${EndIf}
      !insertmacro TrimNewLinesCall $1 $1
      ${If} $1 == ""
      ${OrIf} $1 == "korvalo.ini"
        ${Continue}
      ${EndIf}
      !insertmacro STRFUNC_CALL_StrStr "${SF}" $2 $1 ".."
      ${If} $2 != ""
        ${Continue}
      ${EndIf}
      !insertmacro STRFUNC_CALL_StrStr "${SF}" $2 $1 ":"
      ${If} $2 != ""
        ${Continue}
      ${EndIf}
      StrCpy $2 $1 1
      ${If} $2 == "\"
        ${Continue}
      ${EndIf}
      StrCpy $2 $1 "" -1
      ${If} $2 == "\"
        RMDir "$INSTDIR\$1"
      ${Else}
        Delete "$INSTDIR\$1"
      ${EndIf}
    ${Loop}
    FileClose $0
  ${EndIf}
  !include "${REMOVE}"
  Delete "$INSTDIR\${LIST}"
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro REMOVE_INSTALLED "${SIDE_PREFIX}" "${SIDE_STRFUNC}"

!ifdef BUILD_UNINSTALLER
Function .onInit
  SetSilent silent
FunctionEnd

Section
  WriteUninstaller "$EXEDIR\uninstall.exe"
SectionEnd
!else

; A newer version in the chosen mode is replaced only when the user says so;
; silent, the setup ends with EXIT_NEWER. A per-user installation beside one
; for all users would show the program twice: asked too, silent EXIT_OTHER_MODE.
; Interactive, "Nie" keeps the user on the page (Abort in its leave function).
Function CheckInstalled
  Push $0
  Push $1
  ${If} $MultiUser.InstallMode == "CurrentUser"
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ; Only a new one: a per-user installation made beside it is upgraded.
    ${If} $0 != ""
    ${AndIf} $1 == ""
      ${If} ${Silent}
        SetErrorLevel ${EXIT_OTHER_MODE}
        Quit
      ${EndIf}
      MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
        "Korvalo jest już zainstalowany dla wszystkich użytkowników ($0). Czy zainstalować drugą kopię tylko dla bieżącego użytkownika?" \
        IDYES other_mode
      Pop $1
      Pop $0
      Abort
      other_mode:
    ${EndIf}
  ${EndIf}
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "DisplayVersion"
  ${If} $0 != ""
    ${VersionCompare} "$0" "${VERSION}" $1
    ${If} $1 == 1
      ${If} ${Silent}
        SetErrorLevel ${EXIT_NEWER}
        Quit
      ${EndIf}
      MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
        "Zainstalowana jest nowsza wersja programu Korvalo ($0). Czy zastąpić ją wersją ${VERSION}?" \
        IDYES replace
      Pop $1
      Pop $0
      Abort
      replace:
    ${EndIf}
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd

Function .onInit
  SetRegView 64
  ; MultiUser sets the folder of the mode; a folder given with /D wins.
  StrCpy $R9 $INSTDIR
  !insertmacro MULTIUSER_INIT
  ${If} $R9 != ""
    StrCpy $INSTDIR $R9
  ${EndIf}
  Call CheckRunning
  ; Interactive, the directory page asks.
  ${If} ${Silent}
    Call CheckInstalled
  ${EndIf}
FunctionEnd

Function FinishPre
  Push $0
  Push $1
  ; The places the program looks in, as it looks (its own lookup).
  StrCpy $1 ""
  ReadEnvStr $0 KORVALO_CONFIG
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0"
    StrCpy $1 "$0"
  ${ElseIf} ${FileExists} "$INSTDIR\korvalo.ini"
    StrCpy $1 "$INSTDIR\korvalo.ini"
  ${Else}
    ReadEnvStr $0 PROGRAMDATA
    ${If} ${FileExists} "$0\Korvalo\korvalo.ini"
      StrCpy $1 "$0\Korvalo\korvalo.ini"
    ${EndIf}
  ${EndIf}
  StrCpy $FinishText "$(MUI_TEXT_FINISH_INFO_TEXT)"
  StrCpy $FinishIniPath ""
  ${If} $1 == ""
    ReadEnvStr $0 PROGRAMDATA
    StrCpy $FinishIniPath "$0\Korvalo\korvalo.ini"
    StrCpy $FinishText "Korvalo ${VERSION} został zainstalowany.$\r$\n$\r$\nNie znaleziono pliku ustawień korvalo.ini, bez którego program nie połączy się z katalogiem. Jego miejsce dla wszystkich użytkowników podaje pole niżej; może też leżeć w folderze programu. Wzór: korvalo.ini.example."
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd

; The settings file's place on one line of its own, in a field it can be
; copied from, under the checkbox.
Function FinishShow
  ${If} $FinishIniPath != ""
    ${NSD_CreateText} 120u 130u 195u 12u "$FinishIniPath"
    Pop $0
    SendMessage $0 ${EM_SETREADONLY} 1 0
  ${EndIf}
FunctionEnd

; What is left in the old folder $0 after its uninstaller (a korvalo.ini with
; its passwords, anything else of the user's) moves with the installation; a
; name the new folder already has, or a folder that cannot move, stays, and
; so does the old folder, which the details say.
Function MoveUserFiles
  Push $1
  Push $2
  CreateDirectory "$INSTDIR"
  FindFirst $1 $2 "$0\*"
  ${DoWhile} $2 != ""
    ${If} $2 != "."
    ${AndIf} $2 != ".."
      ${If} ${FileExists} "$INSTDIR\$2"
        DetailPrint "Pozostawiono $0\$2: w $INSTDIR jest już plik o tej nazwie"
      ${Else}
        ClearErrors
        Rename "$0\$2" "$INSTDIR\$2"
        ${If} ${Errors}
          DetailPrint "Pozostawiono $0\$2: nie można go przenieść"
        ${Else}
          DetailPrint "Przeniesiono $2 do $INSTDIR"
        ${EndIf}
      ${EndIf}
    ${EndIf}
    FindNext $1 $2
  ${Loop}
  FindClose $1
  Pop $2
  Pop $1
FunctionEnd

; The program starts as the signed-in user, never with the setup's raised
; rights: an elevated setup asks Explorer, which runs as the user, to start it.
Function RunKorvalo
  ${If} $MultiUser.Privileges == "Admin"
  ${OrIf} $MultiUser.Privileges == "Power"
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\korvalo.exe"'
  ${Else}
    Exec '"$INSTDIR\korvalo.exe"'
  ${EndIf}
FunctionEnd

Section "Korvalo" SecMain
  SectionIn RO
  ; Korvalo may have been started while the pages were shown.
  Call CheckRunning

  ; An installation of the same mode in another folder goes first, through its
  ; own uninstaller, so one installation, entry and Start-menu folder remain.
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} $0 != $INSTDIR
  ${AndIf} ${FileExists} "$0\uninstall.exe"
    DetailPrint "Usuwanie poprzedniej instalacji z $0"
    ExecWait '"$0\uninstall.exe" /S _?=$0' $1
    Delete "$0\uninstall.exe"
    Call MoveUserFiles
    RMDir "$0"
  ${EndIf}

  ; An upgrade in place: the files of the installed version (and of every
  ; earlier one) go before this version's come.
  Call RemoveInstalled
  ; The entry of the first setup program, before the Start-menu folder.
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"

  !include "${FILES}"
  SetOutPath "$INSTDIR"
  File "/oname=uninstall.exe" "${UNINSTALLER}"

  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\korvalo.exe"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\Podręcznik użytkownika.lnk" "$INSTDIR\korvalo4_help.pdf"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\Odinstaluj.lnk" "$INSTDIR\uninstall.exe"

  ; A per-user installation may sit beside one for all users: its entry says so.
  ${If} $MultiUser.InstallMode == "CurrentUser"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} (dla bieżącego użytkownika)"
  ${Else}
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  ${EndIf}
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Zespół Korvalo"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\korvalo.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  ; In place (_?=), so the caller waits for the work and gets its exit code;
  ; without it the uninstaller hands over to a copy of itself and returns at once.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd
!endif

!ifdef BUILD_UNINSTALLER
Function un.onInit
  SetRegView 64
  ; The copy an uninstaller run in place left: it waits for that process to
  ; end, removes it and the folder when empty, and goes at the next restart.
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/AfterUninstall=" $1
  ${IfNot} ${Errors}
    System::Call 'kernel32::OpenProcess(i 0x00100000, i 0, i r1) p .r2'
    ${If} $2 P<> 0
      System::Call 'kernel32::WaitForSingleObject(p r2, i -1)'
      System::Call 'kernel32::CloseHandle(p r2)'
    ${EndIf}
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete /REBOOTOK "$EXEPATH"
    Quit
  ${EndIf}
  ; The uninstaller removes the installation it sits in: MultiUser would point
  ; $INSTDIR at the folder its mode's entry names, which may be another copy.
  StrCpy $R9 $INSTDIR
  GetFullPathName $R9 $R9
  !insertmacro MULTIUSER_UNINIT
  ; The mode is the one of the entry that names this folder.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $R9
    Call un.MultiUser.InstallMode.CurrentUser
  ${Else}
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $R9
      Call un.MultiUser.InstallMode.AllUsers
    ${EndIf}
  ${EndIf}
  StrCpy $INSTDIR $R9
  Call un.CheckRunning
FunctionEnd

Section "Uninstall"
  ; Korvalo may have been started while the confirmation page was shown.
  Call un.CheckRunning
  Call un.RemoveInstalled
  ; Running in place (_?=, as the quiet uninstall string runs it), the
  ; uninstaller cannot delete itself while its caller waits for its exit code:
  ; a copy in TEMP removes it and the folder once this process has ended.
  ${If} "$EXEDIR\" == "$INSTDIR\"
    GetTempFileName $1
    CopyFiles /SILENT "$EXEPATH" $1
    System::Call 'kernel32::GetCurrentProcessId() i .r2'
    Exec '"$1" /S /AfterUninstall=$2 _?=$INSTDIR'
  ${Else}
    Delete "$INSTDIR\uninstall.exe"
  ${EndIf}
  ; Only when empty: settings an administrator put beside the program stay.
  SetOutPath "$TEMP"
  RMDir "$INSTDIR"
  ; The entry and the Start-menu folder only when they are this installation's:
  ; a copy elsewhere keeps its own.
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
    Delete "$SMPROGRAMS\${PRODUCT}\Podręcznik użytkownika.lnk"
    Delete "$SMPROGRAMS\${PRODUCT}\Odinstaluj.lnk"
    RMDir "$SMPROGRAMS\${PRODUCT}"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ${EndIf}
SectionEnd
!endif
