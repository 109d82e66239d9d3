<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>AboutBox</name>
    <message>
        <source>версия 1_0</source>
        <translation>version 1_0</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>(для ПО прибора 5_3 и выше)</source>
        <translation>(for panel firmware 5_3 and later)</translation>
    </message>
    <message>
        <source>По вопросам работоспособности программы обращаться по e-mail: </source>
        <translation>For questions about the program&apos;s operation, write to: </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ArchiveLock</name>
    <message>
        <source>Архив «%1» занят синхронизацией на другом компьютере («%2», программа «%3», с %4). Архив не изменен. Если синхронизация там еще идет, дождитесь ее конца и повторите. Если программа на том компьютере закрыта или компьютер выключен, удалите файл «%5» и повторите синхронизацию. Через час после %4 синхронизация снимет эту блокировку сама.</source>
        <translation>Archive &quot;%1&quot; is being synchronised on another computer (&quot;%2&quot;, program &quot;%3&quot;, since %4). The archive is unchanged. If the synchronisation is still running there, wait for it to end and try again. If the program on that computer is closed or the computer is switched off, delete the file &quot;%5&quot; and synchronise again. An hour after %4 synchronisation removes this lock by itself.</translation>
    </message>
    <message>
        <source>Архив «%1» не изменен: файл блокировки «%2» не удалось прочитать. Повторите синхронизацию; если отказ повторится, а другие программы архив не обновляют, удалите этот файл.</source>
        <translation>Archive &quot;%1&quot; is unchanged: the lock file &quot;%2&quot; could not be read. Synchronise again; if it is refused again and no other program is updating the archive, delete that file.</translation>
    </message>
    <message>
        <source>Архив «%1» сейчас обновляет другая программа (другое окно Sobytex-LK или sobytex-lk-cli sync). Архив не изменен: повторите синхронизацию через несколько секунд. Если никакая другая программа архив не обновляет, удалите файл «%2».</source>
        <translation>Archive &quot;%1&quot; is being updated by another program (another Sobytex-LK window or sobytex-lk-cli sync). The archive is unchanged: synchronise again in a few seconds. If no other program is updating the archive, delete the file &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>ArchiveMerge</name>
    <message>
        <source>Архив не записан: строка «%1» слишком коротка, в ней нет даты события. Указанный файл поврежден; выберите другой файл.</source>
        <translation>Archive not written: line &quot;%1&quot; is too short and holds no event date. The chosen file is damaged; choose another file.</translation>
    </message>
    <message>
        <source>Архив «%1» не обновлен: не удалось сохранить копию прежнего архива «%2»: %3. Освободите место на диске или проверьте права на папку и повторите синхронизацию.</source>
        <translation>Archive &quot;%1&quot; not updated: the copy of the previous archive &quot;%2&quot; could not be saved: %3. Free some disk space or check the rights to the folder and synchronise again.</translation>
    </message>
    <message>
        <source>Архив «%1» обновлен: события в нем сохранены. Но отчет к архиву не записан. %2</source>
        <translation>Archive &quot;%1&quot; updated: its events are saved. But the archive&apos;s report was not written. %2</translation>
    </message>
    <message>
        <source>Архив «%1» записан: события в нем сохранены. Но отчет к архиву не записан. %2</source>
        <translation>Archive &quot;%1&quot; written: its events are saved. But the archive&apos;s report was not written. %2</translation>
    </message>
    <message>
        <source>Синхронизация завершена. Данные записаны в файл Archive_Sobytex-LK.</source>
        <translation>Synchronisation finished. The data are written to the file Archive_Sobytex-LK.</translation>
    </message>
</context>
<context>
    <name>ArchiveSettingsDialog</name>
    <message>
        <source>Общие настройки</source>
        <translation>General settings</translation>
    </message>
    <message>
        <source>Для сохранения архива событий:</source>
        <translation>For the event archive:</translation>
    </message>
    <message>
        <source>При синхронизации журнала сохранять события за последние </source>
        <translation>On synchronisation, keep the events of the last </translation>
    </message>
    <message>
        <source>дней</source>
        <translation>days</translation>
    </message>
    <message>
        <source>Выбрать тип архивного файла для печати и просмотра</source>
        <translation>Type of the archive&apos;s report for printing and viewing</translation>
    </message>
    <message>
        <source>Название архивного файла</source>
        <translation>Name of the archive file</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена </source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Настройки не сохранене в файле, т.к. запись на компакт диск не доступна. Скопируйте все фалы, относящиеся к программе Sobytex на жесткий диск и запустите с него программу.</source>
        <translation>The settings were not saved to the file, as the disc cannot be written to. Copy all the files of the Sobytex program to a hard disk and start the program from there.</translation>
    </message>
    <message>
        <source>«%1» не является целым числом. Введите количество дней от %2 до %3.</source>
        <translation>&quot;%1&quot; is not a whole number. Enter a number of days from %2 to %3.</translation>
    </message>
    <message>
        <source>Количество дней не должно превышать 366!</source>
        <translation>The number of days must not exceed 366!</translation>
    </message>
    <message>
        <source>Количество дней не должно быть меньше 1!</source>
        <translation>The number of days must not be less than 1!</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>Язык «%1» не поддерживается: укажите --lang ru или --lang en.</source>
        <translation>Language &quot;%1&quot; is not supported: give --lang ru or --lang en.</translation>
    </message>
    <message>
        <source>Параметр «--lang» указан больше одного раза: укажите его один раз.</source>
        <translation>Option &quot;--lang&quot; is given more than once: give it once.</translation>
    </message>
    <message>
        <source>Параметр «%1» указан больше одного раза: укажите его один раз. Параметры команды: sobytex-lk-cli %2 --help</source>
        <translation>Option &quot;%1&quot; is given more than once: give it once. The command&apos;s options: sobytex-lk-cli %2 --help</translation>
    </message>
    <message>
        <source>Неизвестная команда «%1».</source>
        <translation>Unknown command &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Использование: sobytex-lk-cli КОМАНДА [ПАРАМЕТРЫ]

Команды:
  decode    сырой журнал прибора -&gt; файл журнала .mes и отчет
  show      показать файл журнала .mes таблицей
  report    написать текстовый отчет по файлу журнала
  download  считать журнал с прибора (порт или встроенный имитатор)
  simulate  имитатор прибора на псевдотерминале (Linux)
  filter    выборка событий по критериям в новый файл журнала
  sync      сохранение с синхронизацией в архив Archive_Sobytex-LK.mes
  export    файл журнала -&gt; таблица CSV, книга Excel, JSON Lines или документ PDF
  stats     статистика событий по дням, источникам и типам

sobytex-lk-cli КОМАНДА --help показывает параметры команды.
Коды выхода: 0 успех, 1 ошибка или отказ, 2 неверный вызов, 3 журнал получен не полностью,
4 sync: нового нет (все события таблицы уже есть в файле).

--lang ru|en у любой команды: язык сообщений и вывода на терминал (без него - английский,
если язык системы английский, иначе русский). Записанные файлы от языка не зависят.
</source>
        <translation>Usage: sobytex-lk-cli COMMAND [OPTIONS]

Commands:
  decode    raw panel log -&gt; .mes log file and report
  show      show a .mes log file as a table
  report    write the text report of a log file
  download  download the log from the panel (a port or the built-in simulator)
  simulate  panel simulator on a pseudo-terminal (Linux)
  filter    events chosen by criteria into a new log file
  sync      save with synchronisation into the archive Archive_Sobytex-LK.mes
  export    log file -&gt; CSV table, Excel workbook, JSON Lines or PDF document
  stats     event statistics by day, source and type

sobytex-lk-cli COMMAND --help shows the options of a command.
Exit codes: 0 success, 1 failure or refusal, 2 wrong usage, 3 log not received in full,
4 sync: nothing new (every event of the table is in the file already).

--lang ru|en on any command: the language of messages and terminal output (without it English
when the system&apos;s language is English, otherwise Russian). Files written are the same in both.
</translation>
    </message>
    <message>
        <source>%1: запись в стандартный вывод не удалась (%2). Проверьте, куда направлен вывод, и свободное место на диске.</source>
        <translation>%1: writing to the standard output failed (%2). Check where the output goes and the free space on the disk.</translation>
    </message>
    <message>
        <source>Ничего не записано: %1 «%2» и %3 «%4» - один и тот же файл, и запись заменила бы его. Укажите разные файлы.</source>
        <translation>Nothing written: %1 &quot;%2&quot; and %3 &quot;%4&quot; are one and the same file, and writing would replace it. Give different files.</translation>
    </message>
    <message>
        <source> Отчет пишется рядом с файлом журнала, под его именем с расширением .doc или .txt (по --report или Settings.set): дайте файлу журнала другое имя.</source>
        <translation> The report is written beside the log file, under its name with the extension .doc or .txt (by --report or Settings.set): give the log file another name.</translation>
    </message>
    <message>
        <source>Использование: sobytex-lk-cli decode СЫРОЙ_ЖУРНАЛ --out ФАЙЛ.mes [--report doc|txt|none]

Разбирает сырой журнал прибора (17000 байт, как их собирает прием; более короткий
дополняется нулями) и записывает события так же, как «Сохранить всё»: файл журнала
.mes и рядом текстовый отчет. Вид отчета берется из Settings.set в рабочей папке,
если не задан --report (none - без отчета). Сообщения - в stderr.
Коды выхода: 0 успех, 1 ошибка (при неверной записи журнала таблица все равно
записывается), 2 неверный вызов.
</source>
        <translation>Usage: sobytex-lk-cli decode RAW_LOG --out FILE.mes [--report doc|txt|none]

Decodes a raw panel log (17000 bytes, as the reception assembles them; a shorter one
is padded with zeros) and writes its events as &quot;Save all&quot; does: the .mes log file
and a text report beside it. The report type comes from Settings.set in the working
folder unless --report is given (none: no report). Messages go to stderr.
Exit codes: 0 success, 1 failure (a wrong record of the log still has the table
written), 2 wrong usage.
</translation>
    </message>
    <message>
        <source>Неизвестный вид отчета «%1»: возможны doc, txt, none.</source>
        <translation>Unknown report type &quot;%1&quot;: it may be doc, txt or none.</translation>
    </message>
    <message>
        <source>сырой журнал</source>
        <translation>raw log</translation>
    </message>
    <message>
        <source>файл журнала --out</source>
        <translation>log file --out</translation>
    </message>
    <message>
        <source>отчет к --out</source>
        <translation>report of --out</translation>
    </message>
    <message>
        <source>Нет событий для записи!</source>
        <translation>No events to write!</translation>
    </message>
    <message>
        <source>Записано в %1</source>
        <translation>Written to %1</translation>
    </message>
    <message>
        <source>Использование: sobytex-lk-cli download --port УСТРОЙСТВО|comN|sim|tcp://УЗЕЛ:ПОРТ|
                                              rfc2217://УЗЕЛ:ПОРТ [--speed 1200|4800]
                                       --out ФАЙЛ.mes [--raw ФАЙЛ.bin]
                                       [--report doc|txt|none] [--time-limit СЕКУНДЫ]
                                       [--trace ФАЙЛ] [--overwrite]

Считывает журнал с прибора, как кнопка «Считать журнал», и записывает его как
«Сохранить всё»: файл журнала .mes и рядом текстовый отчет.

  --port       /dev/ttyUSB0 и т. п., comN (порт N, в Linux по карте портов ports.ini,
               иначе /dev/ttyS(N-1)), sim - встроенный имитатор прибора, или сервер
               последовательного порта в сети: tcp://УЗЕЛ:ПОРТ (без протокола) или
               rfc2217://УЗЕЛ:ПОРТ (Telnet, RFC 2217: скорость и 8N1 задает программа).
               Сетевое соединение не шифруется: только в локальной сети или через VPN
  --speed      скорость порта (по умолчанию 1200)
  --out        файл журнала
  --raw        записать еще и сырой журнал (17000 байт)
  --report     вид отчета; по умолчанию из Settings.set в рабочей папке; none - без отчета
  --time-limit наибольшая длительность приема в секундах (по умолчанию 600); по ее
               истечении прием останавливается и записывается то, что получено
  --trace      записать в ФАЙЛ обмен с прибором: каждый байт в обе стороны со временем
               от начала, строка на посылку (время в секундах, &lt; от прибора, &gt; к прибору,
               байты в шестнадцатеричном виде); пишется и при неудачном приеме
  --overwrite  заменить файлы журнала, отчета и сырого журнала, если они уже есть;
               без него существующий файл не заменяется и прием не начинается

Все файлы (папка, имя, длина пути, права, один файл дважды, существующий файл)
проверяются до открытия порта. Если после приема один из файлов записать не удалось,
остальные все равно записываются, а в конце сказано, что записано.
Ход приема и сообщения - в stderr.
Коды выхода: 0 журнал получен и записан, 3 получен не полностью (записан), 1 нет ответа,
ошибка, файл уже существует (без --overwrite) или не записан один из файлов,
2 неверный вызов.
</source>
        <translation>Usage: sobytex-lk-cli download --port DEVICE|comN|sim|tcp://HOST:PORT|
                                      rfc2217://HOST:PORT [--speed 1200|4800]
                               --out FILE.mes [--raw FILE.bin]
                               [--report doc|txt|none] [--time-limit SECONDS]
                               [--trace FILE] [--overwrite]

Downloads the log from the panel as the &quot;Read log&quot; button does and writes it as
&quot;Save all&quot; does: the .mes log file and a text report beside it.

  --port       /dev/ttyUSB0 and the like, comN (port N; on Linux by the port map ports.ini,
               else /dev/ttyS(N-1)), sim - the built-in panel simulator, or a serial port
               server in the network: tcp://HOST:PORT (no protocol) or
               rfc2217://HOST:PORT (Telnet, RFC 2217: the program sets the speed and 8N1).
               The network connection is not encrypted: only in a local network or a VPN
  --speed      port speed (1200 by default)
  --out        the log file
  --raw        also write the raw log (17000 bytes)
  --report     report type; by default from Settings.set in the working folder; none - no report
  --time-limit the longest reception in seconds (600 by default); when it runs out the
               reception stops and what has arrived is written
  --trace      write the exchange with the panel to FILE: every byte both ways with the time
               since the start, a line per burst (time in seconds, &lt; from the panel, &gt; to the
               panel, the bytes in hex); written even when the reception fails
  --overwrite  replace the log file, the report and the raw log when they exist;
               without it an existing file is not replaced and the reception does not start

Every file (folder, name, path length, rights, one file named twice, an existing file)
is checked before the port opens. If one of the files cannot be written after the
reception, the others are written all the same, and the end says what was written.
Reception progress and messages go to stderr.
Exit codes: 0 log received and written, 3 received in part (written), 1 no answer,
failure, a file already exists (without --overwrite) or one of the files not written,
2 wrong usage.
</translation>
    </message>
    <message>
        <source>У параметра не указано значение.</source>
        <translation>An option has no value.</translation>
    </message>
    <message>
        <source>Неизвестный параметр «%1».</source>
        <translation>Unknown option &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Не указан порт --port.</source>
        <translation>No port given: --port.</translation>
    </message>
    <message>
        <source>Не указан файл журнала --out.</source>
        <translation>No log file given: --out.</translation>
    </message>
    <message>
        <source>Не указан файл сырого журнала --raw.</source>
        <translation>No raw log file given: --raw.</translation>
    </message>
    <message>
        <source>Скорость может быть 1200 или 4800.</source>
        <translation>The speed may be 1200 or 4800.</translation>
    </message>
    <message>
        <source>--time-limit: нужно целое число секунд от 1 до %1, а не «%2».</source>
        <translation>--time-limit: a whole number of seconds from 1 to %1 is needed, not &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Не указан вид отчета.</source>
        <translation>No report type given.</translation>
    </message>
    <message>
        <source>сырой журнал --raw</source>
        <translation>raw log --raw</translation>
    </message>
    <message>
        <source>Прием не начат: порт не открывался, ничего не записано.</source>
        <translation>Reception not started: the port was not opened, nothing was written.</translation>
    </message>
    <message>
        <source>%1 «%2» уже существует.</source>
        <translation>%1 &quot;%2&quot; already exists.</translation>
    </message>
    <message>
        <source>download не заменяет существующие файлы: в них может быть журнал, которого в приборе уже нет. Укажите другое имя файла или добавьте --overwrite, чтобы заменить их.</source>
        <translation>download does not replace existing files: they may hold a log the panel no longer has. Give another file name, or add --overwrite to replace them.</translation>
    </message>
    <message>
        <source>Неверный сетевой порт --port %1: нужен tcp://УЗЕЛ:ПОРТ или rfc2217://УЗЕЛ:ПОРТ, порт от 1 до 65535.</source>
        <translation>Wrong network port --port %1: tcp://HOST:PORT or rfc2217://HOST:PORT is needed, the port from 1 to 65535.</translation>
    </message>
    <message>
        <source>Прием остановлен: за %1 с (--time-limit) журнал не получен полностью, линия передает искаженные кадры или помехи. Проверьте кабель и прибор и повторите прием.</source>
        <translation>Reception stopped: in %1 s (--time-limit) the log did not arrive in full; the line sends corrupted frames or noise. Check the cable and the panel and download again.</translation>
    </message>
    <message>
        <source>От прибора не получено ни одного кадра: ничего не записано.</source>
        <translation>Not one frame arrived from the panel: nothing was written.</translation>
    </message>
    <message>
        <source>Записывается то, что получено: кадров %1.</source>
        <translation>Writing what has arrived (frames received: %1).</translation>
    </message>
    <message>
        <source>%1 «%2»</source>
        <translation>%1 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Записано: %1.</source>
        <translation>Written: %1.</translation>
    </message>
    <message>
        <source>файл журнала</source>
        <translation>log file</translation>
    </message>
    <message>
        <source>отчет</source>
        <translation>report</translation>
    </message>
    <message>
        <source> (он пишется только вслед за журналом)</source>
        <translation> (it is written only after the log)</translation>
    </message>
    <message>
        <source>Записано: %1. Не записано: %2.</source>
        <translation>Written: %1. Not written: %2.</translation>
    </message>
    <message>
        <source>ничего</source>
        <translation>nothing</translation>
    </message>
    <message>
        <source>Журнал записан в файл %1, отчет - в файл %2.</source>
        <translation>Log written to the file %1, report to the file %2.</translation>
    </message>
    <message>
        <source>Журнал записан в файл %1.</source>
        <translation>Log written to the file %1.</translation>
    </message>
    <message>
        <source>Использование: sobytex-lk-cli export ФАЙЛ.mes --format csv|jsonl|xlsx|pdf --out ФАЙЛ

Открывает файл журнала так же, как кнопка «Открыть файл», и записывает всю таблицу
событий, как пункты меню «Файл»:
  --format csv   «Экспорт в CSV»: UTF-8 с меткой BOM, поля через &apos;;&apos;, строки через
                 CR LF, кавычки по RFC 4180; заголовки «№;Дата;Время;Событие;Область
                 события;Детализация события;Источник события», значения без
                 хвостовых пробелов. Ячейка, которую таблица Excel или Calc приняла бы
                 за формулу, число, дату или время (первый знак после пробелов - не
                 буква: = + - @, табуляция, CR, цифра, скобка ...; а также TRUE,
                 FALSE, ИСТИНА, ЛОЖЬ), начинается с невидимого знака U+2060 (WORD
                 JOINER): она остается текстом и видна так же, как в таблице.
  --format jsonl JSON Lines (UTF-8, по объекту на строку таблицы, LF после каждого):
                 number - номер строки; date, time - дата и время как в таблице;
                 timestamp - местное время ISO 8601 &quot;2007-03-05T09:05:00&quot; или null;
                 event, area, detail, source - «Событие», «Область события»,
                 «Детализация события», «Источник события»; kind - вид события, как
                 его считает статистика: alarms, fires, faults, restorals, arming,
                 other (null для строки, которая не событие); gap - true для строки
                 архива о возможной потере событий
  --format xlsx  «Экспорт в Excel»: книга Excel, все ячейки таблицы - текст, номер -
                 число, столбец «Дата и время» - дата и время; строки потери событий
                 выделены
  --format pdf   «Сохранить в PDF»: альбомные страницы A4 с заголовком, заголовками
                 столбцов на каждой странице, периодом, числом событий, датой печати
                 и номерами «стр. N из M»
--out - пишет csv и jsonl в стандартный вывод.
Коды выхода: 0 успех, 1 ошибка, 2 неверный вызов.
</source>
        <translation>Usage: sobytex-lk-cli export FILE.mes --format csv|jsonl|xlsx|pdf --out FILE

Opens the log file as the &quot;Open file&quot; button does and writes the whole table of events
as the items of the &quot;File&quot; menu do:
  --format csv   &quot;Export to CSV&quot;: UTF-8 with a byte-order mark, &apos;;&apos; between fields, CR LF
                 between rows, RFC 4180 quoting; the table&apos;s column headings (in Russian,
                 as the log file has them), values without trailing blanks. A cell that
                 Excel or Calc would take for a formula, number, date or time (the first
                 character after blanks is not a letter: = + - @, tab, CR, a digit, a
                 bracket ...; also TRUE, FALSE and their Russian forms) begins with the
                 invisible character U+2060 (WORD JOINER): it stays text and shows as
                 the table shows it.
  --format jsonl JSON Lines (UTF-8, one object per row of the table, LF after each):
                 number - the row&apos;s number; date, time - date and time as in the table;
                 timestamp - local time ISO 8601 &quot;2007-03-05T09:05:00&quot; or null;
                 event, area, detail, source - &quot;Event&quot;, &quot;Event area&quot;, &quot;Event detail&quot;,
                 &quot;Event source&quot; as the log file has them; kind - the kind of event as the
                 statistics count it: alarms, fires, faults, restorals, arming, other
                 (null for a row that is no event); gap - true for an archive&apos;s row about
                 events that may have been lost
  --format xlsx  &quot;Export to Excel&quot;: an Excel workbook, every cell of the table text, the
                 number a number, the column &quot;Date and time&quot; a date and time; the rows of
                 lost events marked
  --format pdf   &quot;Save as PDF&quot;: landscape A4 pages with a title, the column headings on
                 every page, the period, the number of events, the printing date and
                 page numbers &quot;page N of M&quot;
--out - writes csv and jsonl to the standard output.
Exit codes: 0 success, 1 failure, 2 wrong usage.
</translation>
    </message>
    <message>
        <source>Неизвестный формат «%1»: возможны csv, jsonl, xlsx, pdf.</source>
        <translation>Unknown format &quot;%1&quot;: it may be csv, jsonl, xlsx or pdf.</translation>
    </message>
    <message>
        <source>Формат %1 пишется только в файл: укажите --out ФАЙЛ.%1.</source>
        <translation>The format %1 is written only to a file: give --out FILE.%1.</translation>
    </message>
    <message>
        <source>файл --out</source>
        <translation>file --out</translation>
    </message>
    <message>
        <source>«%1»: %2</source>
        <translation>&quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Таблица событий не выведена</source>
        <translation>The event table was not printed</translation>
    </message>
    <message>
        <source>Подготовлено страниц: %1 из %2</source>
        <translation>Pages prepared: %1 of %2</translation>
    </message>
    <message>
        <source>Использование: sobytex-lk-cli filter ФАЙЛ.mes --out ВЫБОРКА.mes [--report doc|txt|none]
                                     [критерии]

Открывает файл журнала так же, как кнопка «Открыть файл», отбирает события по критериям
вкладки «Фильтры» и записывает выборку так же, как «Сохранить выбран.»: файл журнала
и рядом текстовый отчет (.doc или .txt по Settings.set, если не задан --report).
Событие попадает в выборку, если его отбирает хотя бы один заданный критерий.

Критерии (группа учитывается, если задан хотя бы один ее параметр):
  системные:   --pult                  пульт
               --rpu 1,2,3,4           РПУ с этими номерами
  объектовые:  --object A-B            объекты с A по B (1..999)
               --rpd A-B               РПД с A по B (1..96)
               --zone all|1..8         ШС: все номера или только один
               --obj-out               объект исключен из обслуживания
               --obj-in                объект включен в обслуживание
               --ext-module            модуль расширения (МР)
  за период:   --period ДД.ММ.ГГГГ-ДД.ММ.ГГГГ  (годы 2006..2099; конец раньше начала
                                       передвигается, как на вкладке)
  по типу:     --type СПИСОК через запятую: online, offline, alarm, fire, power-fault,
               power-restore, tamper, tamper-restore, rc-block, rc-restore, no-link,
               link-restore
  подтверждения: --code A-B            коды с A по B (1..32)

Число найденных событий выводится в stderr текстом строки состояния.
Коды выхода: 0 успех, 1 ошибка или нет событий для записи, 2 неверный вызов.
</source>
        <translation>Usage: sobytex-lk-cli filter FILE.mes --out SELECTION.mes [--report doc|txt|none]
                             [criteria]

Opens the log file as the &quot;Open file&quot; button does, selects events by the criteria of the
&quot;Filters&quot; tab and writes the selection as &quot;Save selection&quot; does: a log file and a text
report beside it (.doc or .txt by Settings.set, unless --report is given).
An event is selected when at least one of the criteria given selects it.

Criteria (a group counts when at least one of its options is given):
  system:      --pult                  the panel
               --rpu 1,2,3,4           the RPUs with these numbers
  object:      --object A-B            objects A to B (1..999)
               --rpd A-B               RPDs A to B (1..96)
               --zone all|1..8         zones: every number or only one
               --obj-out               object taken out of service
               --obj-in                object put back into service
               --ext-module            expansion module (EM)
  period:      --period DD.MM.YYYY-DD.MM.YYYY  (years 2006..2099; an end before the start
                                       is moved, as on the tab)
  type:        --type LIST separated by commas: online, offline, alarm, fire, power-fault,
               power-restore, tamper, tamper-restore, rc-block, rc-restore, no-link,
               link-restore
  confirmation: --code A-B             codes A to B (1..32)

The number of events found goes to stderr as the text of the status line.
Exit codes: 0 success, 1 failure or no events to write, 2 wrong usage.
</translation>
    </message>
    <message>
        <source>--rpu: «%1» - ожидаются номера РПУ 1..4 через запятую.</source>
        <translation>--rpu: &quot;%1&quot; - RPU numbers 1..4 separated by commas are expected.</translation>
    </message>
    <message>
        <source>--object: «%1» - ожидается A-B, номера объектов 1..999.</source>
        <translation>--object: &quot;%1&quot; - A-B is expected, object numbers 1..999.</translation>
    </message>
    <message>
        <source>--rpd: «%1» - ожидается A-B, номера РПД 1..96.</source>
        <translation>--rpd: &quot;%1&quot; - A-B is expected, RPD numbers 1..96.</translation>
    </message>
    <message>
        <source>--zone: «%1» - ожидается all или номер ШС 1..8.</source>
        <translation>--zone: &quot;%1&quot; - all or a zone number 1..8 is expected.</translation>
    </message>
    <message>
        <source>--period: «%1» - ожидается ДД.ММ.ГГГГ-ДД.ММ.ГГГГ, число 01..31, месяц 01..12, год %2..%3.</source>
        <translation>--period: &quot;%1&quot; - DD.MM.YYYY-DD.MM.YYYY is expected, day 01..31, month 01..12, year %2..%3.</translation>
    </message>
    <message>
        <source>--type: неизвестный тип «%1».</source>
        <translation>--type: unknown type &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--code: «%1» - ожидается A-B, коды 1..32.</source>
        <translation>--code: &quot;%1&quot; - A-B is expected, codes 1..32.</translation>
    </message>
    <message>
        <source>Не задан ни один критерий фильтра.</source>
        <translation>No filter criterion is given.</translation>
    </message>
    <message>
        <source>--report: «%1» - возможны doc, txt, none.</source>
        <translation>--report: &quot;%1&quot; - it may be doc, txt or none.</translation>
    </message>
    <message>
        <source>выборка --out</source>
        <translation>selection --out</translation>
    </message>
    <message>
        <source>Конец периода передвинут к началу: %1-%2.</source>
        <translation>The end of the period was moved to its start: %1-%2.</translation>
    </message>
    <message>
        <source>Использование: sobytex-lk-cli report ФАЙЛ.mes --out ОТЧЕТ [--variant all|selection|archive]

Открывает файл журнала так же, как кнопка «Открыть файл», и пишет по нему текстовый
отчет с фиксированными столбцами (Windows-1251, CR LF) в файл ОТЧЕТ.
  --variant all        отчет «Сохранить всё» (по умолчанию)
  --variant selection  отчет «Сохранить выбранное»
  --variant archive    отчет архива (в заголовке - имя файла без папки)
Коды выхода: 0 успех, 1 ошибка, 2 неверный вызов.
</source>
        <translation>Usage: sobytex-lk-cli report FILE.mes --out REPORT [--variant all|selection|archive]

Opens the log file as the &quot;Open file&quot; button does and writes its text report with
fixed columns (Windows-1251, CR LF) to the file REPORT.
  --variant all        the report of &quot;Save all&quot; (default)
  --variant selection  the report of &quot;Save selection&quot;
  --variant archive    the archive&apos;s report (its title names the file without its folder)
Exit codes: 0 success, 1 failure, 2 wrong usage.
</translation>
    </message>
    <message>
        <source>Неизвестный вид отчета «%1»: возможны all, selection, archive.</source>
        <translation>Unknown report variant &quot;%1&quot;: it may be all, selection or archive.</translation>
    </message>
    <message>
        <source>отчет --out</source>
        <translation>report --out</translation>
    </message>
    <message>
        <source>Использование: sobytex-lk-cli show ФАЙЛ.mes [--format table|jsonl]

Открывает файл журнала так же, как кнопка «Открыть файл», и печатает его события
(UTF-8). Сообщения - в stderr.
  --format table  таблица с выровненными столбцами (по умолчанию)
  --format jsonl  JSON Lines: по объекту на строку, поля как у «export --format jsonl»
                  (см. sobytex-lk-cli export --help)
Коды выхода: 0 успех, 1 файл не открыт или вывод не записан, 2 неверный вызов.
</source>
        <translation>Usage: sobytex-lk-cli show FILE.mes [--format table|jsonl]

Opens the log file as the &quot;Open file&quot; button does and prints its events
(UTF-8). Messages go to stderr.
  --format table  a table with aligned columns (default)
  --format jsonl  JSON Lines: one object per line, the fields of &quot;export --format jsonl&quot;
                  (see sobytex-lk-cli export --help)
Exit codes: 0 success, 1 file not opened or output not written, 2 wrong usage.
</translation>
    </message>
    <message>
        <source>Неизвестный формат «%1»: возможны table, jsonl.</source>
        <translation>Unknown format &quot;%1&quot;: it may be table or jsonl.</translation>
    </message>
    <message>
        <source>Использование: sobytex-lk-cli simulate --link ПУТЬ | --listen АДРЕС:ПОРТ [--rfc2217]
                                       [--raw ФАЙЛ | --events N --seed S | --replay ФАЙЛ]
                                       [--pace] [--no-echo] [--speed 1200|4800]
                                       [--silent-after K]

Имитатор прибора на псевдотерминале (Linux) или за сетевым портом: создает ссылку ПУТЬ
на псевдотерминал или ждет подключения, печатает &quot;READY устройство&quot; (&quot;READY адрес:порт&quot;)
и передает журнал один раз, как прибор.

  --link ПУТЬ        ссылка, которую откроет программа как последовательный порт
  --listen А:П       ждать подключения на адресе и порте TCP (порт 0 - любой свободный),
                     как сервер последовательного порта: tcp://А:П в программе
  --rfc2217          с --listen: Telnet с управлением портом (rfc2217://А:П в программе)
  --replay ФАЙЛ      воспроизвести сторону прибора из записи обмена (download --trace)
                     с ее временем, не отвечая на подтверждения
  --raw ФАЙЛ         сырой журнал прибора (17000 байт); иначе демонстрационный журнал
  --events N         событий в демонстрационном журнале (0..1400, по умолчанию 300)
  --seed S           число, от которого зависит демонстрационный журнал
  --pace             передавать с настоящей скоростью линии (10 бит на байт)
  --speed 1200|4800  скорость линии для --pace (по умолчанию 4800)
  --no-echo          не возвращать в линию принятые байты
  --silent-after K   замолчать после подтверждения кадра K (обрыв связи)

Код выхода 0, когда передача прошла (или оборвана по --silent-after), иначе 1.
</source>
        <translation>Usage: sobytex-lk-cli simulate --link PATH | --listen ADDRESS:PORT [--rfc2217]
                               [--raw FILE | --events N --seed S | --replay FILE]
                               [--pace] [--no-echo] [--speed 1200|4800]
                               [--silent-after K]

A panel simulator on a pseudo-terminal (Linux) or behind a network port: makes the link
PATH to a pseudo-terminal or waits for a connection, prints &quot;READY device&quot; (&quot;READY
address:port&quot;) and sends the log once, as a panel does.

  --link PATH        the link the program opens as a serial port
  --listen A:P       wait for a connection on the TCP address and port (port 0: any free
                     one), as a serial port server does: tcp://A:P in the program
  --rfc2217          with --listen: Telnet with port control (rfc2217://A:P in the program)
  --replay FILE      play the panel&apos;s side back from an exchange record (download --trace)
                     with its timing, not answering the acknowledgements
  --raw FILE         the panel&apos;s raw log (17000 bytes); else the demo log
  --events N         events in the demo log (0..1400, 300 by default)
  --seed S           the number the demo log depends on
  --pace             send at the line&apos;s real speed (10 bits a byte)
  --speed 1200|4800  line speed for --pace (4800 by default)
  --no-echo          do not send the bytes received back into the line
  --silent-after K   fall silent after acknowledging frame K (a broken link)

Exit code 0 when the transfer went through (or was cut off by --silent-after), else 1.
</translation>
    </message>
    <message>
        <source>Не указан путь --link или адрес --listen.</source>
        <translation>Neither a path --link nor an address --listen is given.</translation>
    </message>
    <message>
        <source>--link нельзя сочетать с --listen.</source>
        <translation>--link cannot be combined with --listen.</translation>
    </message>
    <message>
        <source>--rfc2217 действует только с --listen.</source>
        <translation>--rfc2217 works only with --listen.</translation>
    </message>
    <message>
        <source>--raw нельзя сочетать с --events и --seed.</source>
        <translation>--raw cannot be combined with --events and --seed.</translation>
    </message>
    <message>
        <source>--replay нельзя сочетать с --raw, --events, --seed и --silent-after.</source>
        <translation>--replay cannot be combined with --raw, --events, --seed and --silent-after.</translation>
    </message>
    <message>
        <source>--listen: нужен АДРЕС:ПОРТ, например 127.0.0.1:7411.</source>
        <translation>--listen: ADDRESS:PORT is needed, for example 127.0.0.1:7411.</translation>
    </message>
    <message>
        <source>--silent-after: номер кадра от 0 до 141.</source>
        <translation>--silent-after: a frame number from 0 to 141.</translation>
    </message>
    <message>
        <source>ссылка --link</source>
        <translation>link --link</translation>
    </message>
    <message>
        <source>Не удалось открыть запись обмена %1: %2.</source>
        <translation>Could not open the exchange record %1: %2.</translation>
    </message>
    <message>
        <source>Запись обмена %1 не читается: %2.</source>
        <translation>The exchange record %1 cannot be read: %2.</translation>
    </message>
    <message>
        <source>Не удалось открыть сырой журнал %1: %2.</source>
        <translation>Could not open the raw log %1: %2.</translation>
    </message>
    <message>
        <source>--events: число событий от 0 до 1400.</source>
        <translation>--events: a number of events from 0 to 1400.</translation>
    </message>
    <message>
        <source>--seed: целое неотрицательное число.</source>
        <translation>--seed: a whole number that is not negative.</translation>
    </message>
    <message>
        <source>Запись обмена воспроизведена.</source>
        <translation>The exchange record has been played back.</translation>
    </message>
    <message>
        <source>Подтверждено кадров: %1 из %2.</source>
        <translation>Frames acknowledged: %1 of %2.</translation>
    </message>
    <message>
        <source>Использование: sobytex-lk-cli stats ФАЙЛ.mes [--by day|object|zone|rpd|rpu|type]
                                    [--format text|csv|json]

Открывает файл журнала так же, как кнопка «Открыть файл», и считает его события так же,
как окно «Статистика»: в каждой строке тревоги, пожары, неисправности, восстановления,
взятие и снятие, прочие и всего.
  --by day      по дням, по порядку (по умолчанию)
  --by object   по объектам          --by zone  по ШС (с прибором или объектом)
  --by rpd      по РПД               --by rpu   по РПУ
  --by type     по типам событий
Источники и типы идут от большего числа событий к меньшему.
  --format text  выровненные столбцы, первой строкой период и итоги словами (по умолчанию)
  --format csv   CSV, как у «export --format csv»: UTF-8 с меткой BOM, &apos;;&apos;, CR LF
  --format json  объект: by, events, undated, from, to, totals и rows
Коды выхода: 0 успех, 1 файл не открыт или вывод не записан, 2 неверный вызов.
</source>
        <translation>Usage: sobytex-lk-cli stats FILE.mes [--by day|object|zone|rpd|rpu|type]
                            [--format text|csv|json]

Opens the log file as the &quot;Open file&quot; button does and counts its events as the
&quot;Statistics&quot; window does: in each row alarms, fires, faults, restorals, arming and
disarming, other and the total.
  --by day      by day, in order (default)
  --by object   by object            --by zone  by zone (with its panel or object)
  --by rpd      by RPD               --by rpu   by RPU
  --by type     by event type
Sources and types go from the most events to the fewest.
  --format text  aligned columns, the period and totals in words on the first line (default)
  --format csv   CSV as &quot;export --format csv&quot; writes it: UTF-8 with a byte-order mark, &apos;;&apos;,
                 CR LF
  --format json  an object: by, events, undated, from, to, totals and rows
Exit codes: 0 success, 1 file not opened or output not written, 2 wrong usage.
</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Объект</source>
        <translation>Object</translation>
    </message>
    <message>
        <source>ШС</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>РПД</source>
        <translation>RPD</translation>
    </message>
    <message>
        <source>РПУ</source>
        <translation>RPU</translation>
    </message>
    <message>
        <source>Тип события</source>
        <translation>Event type</translation>
    </message>
    <message>
        <source>Всего</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Укажите один файл журнала .mes.</source>
        <translation>Give one .mes log file.</translation>
    </message>
    <message>
        <source>Неизвестное значение --by «%1»: допустимы day, object, zone, rpd, rpu, type.</source>
        <translation>Unknown --by value &quot;%1&quot;: it may be day, object, zone, rpd, rpu or type.</translation>
    </message>
    <message>
        <source>Неизвестное значение --format «%1»: допустимы text, csv, json.</source>
        <translation>Unknown --format value &quot;%1&quot;: it may be text, csv or json.</translation>
    </message>
    <message>
        <source>Статистика не выведена</source>
        <translation>The statistics were not printed</translation>
    </message>
    <message>
        <source>Использование: sobytex-lk-cli sync ТАБЛИЦА.mes ФАЙЛ.mes [--days N] [--report doc|txt] [--yes] [--replace-archive]

Сохранение с синхронизацией: события файла ТАБЛИЦА.mes (как после «Открыть файл») объединяются с событиями файла ФАЙЛ.mes (обычно это сам архив) в архив Archive_Sobytex-LK.mes с отчетом в папке файла ФАЙЛ.mes.

  --days N      сколько последних дат с событиями хранит архив, 1..366
  --report T    тип отчета архива: doc или txt
  --yes         согласиться на объединение с разрывом, когда у событий нет общей границы
  --replace-archive
                заменить архив, который уже есть в папке файла ФАЙЛ.mes, когда ФАЙЛ.mes —
                не сам архив; без этого параметра такой архив не меняется

Прежний архив перед каждой записью нового сохраняется рядом с ним как копия
«Archive_Sobytex-LK (копия от ГГГГ-ММ-ДД ЧЧ-ММ-СС).mes»; хранятся 5 последних копий.

Без параметров дни и тип отчета берутся из Settings.set в текущей папке.
Коды выхода: 0 архив записан, 1 отказ или ошибка, 2 неверный вызов, 4 нового нет: все
события таблицы уже есть в файле ФАЙЛ.mes, архив не обновлен.
</source>
        <translation>Usage: sobytex-lk-cli sync TABLE.mes FILE.mes [--days N] [--report doc|txt] [--yes] [--replace-archive]

Save with synchronisation: the events of the file TABLE.mes (as after &quot;Open file&quot;) are merged with the events of the file FILE.mes (usually the archive itself) into the archive Archive_Sobytex-LK.mes with its report in the folder of FILE.mes.

  --days N      how many of the latest dates with events the archive keeps, 1..366
  --report T    the type of the archive&apos;s report: doc or txt
  --yes         agree to a merge with a gap when the events share no boundary
  --replace-archive
                replace the archive already in the folder of FILE.mes when FILE.mes is
                not the archive itself; without this option such an archive is not changed

Before each write of a new archive the old one is kept beside it as the copy
&quot;Archive_Sobytex-LK (копия от YYYY-MM-DD HH-MM-SS).mes&quot;; the last 5 copies are kept.

Without the options the days and the report type come from Settings.set in the current folder.
Exit codes: 0 archive written, 1 refusal or failure, 2 wrong usage, 4 nothing new: every
event of the table is in the file FILE.mes already, the archive was not updated.
</translation>
    </message>
    <message>
        <source>Архив не записан: добавьте --yes, чтобы объединить события с разрывом.</source>
        <translation>Archive not written: add --yes to merge the events with a gap.</translation>
    </message>
    <message>
        <source>У параметра нет значения.</source>
        <translation>An option has no value.</translation>
    </message>
    <message>
        <source>Нужны два файла: таблица событий и файл для синхронизации.</source>
        <translation>Two files are needed: the event table and the file to synchronise with.</translation>
    </message>
    <message>
        <source>--days: нужно целое число от 1 до 366, а не «%1».</source>
        <translation>--days: a whole number from 1 to 366 is needed, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--report: нужно doc или txt, а не «%1».</source>
        <translation>--report: doc or txt is needed, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>архив</source>
        <translation>archive</translation>
    </message>
    <message>
        <source>отчет архива</source>
        <translation>archive report</translation>
    </message>
    <message>
        <source>таблица событий</source>
        <translation>event table</translation>
    </message>
    <message>
        <source>файл для синхронизации</source>
        <translation>file to synchronise with</translation>
    </message>
    <message>
        <source>Файл «%1» не найден: синхронизировать не с чем.</source>
        <translation>File &quot;%1&quot; not found: there is nothing to synchronise with.</translation>
    </message>
</context>
<context>
    <name>CountWithNoun</name>
    <message numerus="yes">
        <source>%n событий</source>
        <translation>
            <numerusform>%n event</numerusform>
            <numerusform>%n events</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n дней</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Cp1251</name>
    <message>
        <source>В системе нет кодовой страницы Windows-1251, в которой программа читает и пишет журналы и отчеты: без нее русские буквы были бы записаны неверно. Программа закрывается.</source>
        <translation>The system has no Windows-1251 code page, in which the program reads and writes logs and reports: without it Russian letters would be written wrongly. The program closes.</translation>
    </message>
</context>
<context>
    <name>CriteriaPanel</name>
    <message>
        <source>события &quot;системные&quot;</source>
        <translation>&quot;system&quot; events</translation>
    </message>
    <message>
        <source>события &quot;объектовые&quot;</source>
        <translation>&quot;object&quot; events</translation>
    </message>
    <message>
        <source>события за период</source>
        <translation>events in a period</translation>
    </message>
    <message>
        <source>события по типу</source>
        <translation>events by type</translation>
    </message>
    <message>
        <source>события подтверждения</source>
        <translation>confirmation events</translation>
    </message>
    <message>
        <source>Выполнить</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>пульт</source>
        <translation>panel</translation>
    </message>
    <message>
        <source>РПУ</source>
        <translation>RPU</translation>
    </message>
    <message>
        <source>Объект</source>
        <translation>Object</translation>
    </message>
    <message>
        <source>РПД</source>
        <translation>RPD</translation>
    </message>
    <message>
        <source>ШС</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>Объект исключен из обслужив.</source>
        <translation>Object taken out of service</translation>
    </message>
    <message>
        <source>Объект включен в обслужив.</source>
        <translation>Object put back into service</translation>
    </message>
    <message>
        <source>Модуль расширения (МР)</source>
        <translation>Expansion module (EM)</translation>
    </message>
    <message>
        <source>взятие</source>
        <translation>arming</translation>
    </message>
    <message>
        <source>снятие</source>
        <translation>disarming</translation>
    </message>
    <message>
        <source>тревога</source>
        <translation>alarm</translation>
    </message>
    <message>
        <source>пожар</source>
        <translation>fire</translation>
    </message>
    <message>
        <source>неисправность питания</source>
        <translation>power fault</translation>
    </message>
    <message>
        <source>восстановление питания</source>
        <translation>power restored</translation>
    </message>
    <message>
        <source>вскрытие </source>
        <translation>tamper</translation>
    </message>
    <message>
        <source>восстановление вскрытия</source>
        <translation>tamper restored</translation>
    </message>
    <message>
        <source>блокировка РК</source>
        <translation>radio channel blocked</translation>
    </message>
    <message>
        <source>восстановление РК</source>
        <translation>radio channel restored</translation>
    </message>
    <message>
        <source>нет связи</source>
        <translation>no link</translation>
    </message>
    <message>
        <source>восстановление связи</source>
        <translation>link restored</translation>
    </message>
    <message>
        <source>Задайте критерии фильтра на события журнала. </source>
        <translation>Set the filter criteria for the events of the log.</translation>
    </message>
    <message>
        <source>Отобразить в отчете:</source>
        <translation>Show in the report:</translation>
    </message>
    <message>
        <source>&quot;системные&quot;</source>
        <translation>&quot;system&quot;</translation>
    </message>
    <message>
        <source>&quot;объектовые&quot;</source>
        <translation>&quot;object&quot;</translation>
    </message>
    <message>
        <source>с</source>
        <translation>from</translation>
    </message>
    <message>
        <source>по </source>
        <translation>to</translation>
    </message>
    <message>
        <source>за период</source>
        <translation>in the period</translation>
    </message>
    <message>
        <source>от:</source>
        <translation>from:</translation>
    </message>
    <message>
        <source>по:</source>
        <translation>to:</translation>
    </message>
    <message>
        <source>число</source>
        <translation>day</translation>
    </message>
    <message>
        <source>месяц</source>
        <translation>month</translation>
    </message>
    <message>
        <source>год</source>
        <translation>year</translation>
    </message>
    <message>
        <source>по типу</source>
        <translation>by type</translation>
    </message>
    <message>
        <source>подтверждения</source>
        <translation>confirmations</translation>
    </message>
    <message>
        <source>код</source>
        <translation>code</translation>
    </message>
    <message>
        <source>все номера</source>
        <translation>all numbers</translation>
    </message>
    <message>
        <source>только %1-й</source>
        <translation>only no. %1</translation>
    </message>
</context>
<context>
    <name>DecodeRawLog</name>
    <message>
        <source>Ошибка: журнал событий не будет отображен полностью, т.к. события имеют нестандартный вид. Во избежание такой ошибки необходима очистка журнала после смены ПО прибора!</source>
        <translation>Error: the event log will not be shown in full, as its events have a non-standard form. To avoid this error, clear the log after changing the panel firmware!</translation>
    </message>
    <message>
        <source>Необходима очистка журнала после смены ПО прибора!</source>
        <translation>Clear the log after changing the panel firmware!</translation>
    </message>
</context>
<context>
    <name>ElidingLabel</name>
    <message>
        <source>Прибор…</source>
        <translation>Panel…</translation>
    </message>
</context>
<context>
    <name>EventListDialog</name>
    <message>
        <source>События</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>EventVocabulary</name>
    <message>
        <source>Включение питания:</source>
        <comment>powerOn</comment>
        <translation>Power on:</translation>
    </message>
    <message>
        <source>Неиспр.питания:</source>
        <comment>powerFault</comment>
        <translation>Power fault:</translation>
    </message>
    <message>
        <source>Восст.питания:</source>
        <comment>powerRestored</comment>
        <translation>Power restored:</translation>
    </message>
    <message>
        <source>Вскрытие:</source>
        <comment>tamper</comment>
        <translation>Tamper:</translation>
    </message>
    <message>
        <source>Восст.вскрытия:</source>
        <comment>tamperRestored</comment>
        <translation>Tamper restored:</translation>
    </message>
    <message>
        <source>Блокировка РК:</source>
        <comment>remoteBlocked</comment>
        <translation>Radio channel blocked:</translation>
    </message>
    <message>
        <source>Восст. РК:</source>
        <comment>remoteRestored</comment>
        <translation>Radio channel restored:</translation>
    </message>
    <message>
        <source>Нет связи:</source>
        <comment>linkLost</comment>
        <translation>No link:</translation>
    </message>
    <message>
        <source>Восст.связи:</source>
        <comment>linkRestored</comment>
        <translation>Link restored:</translation>
    </message>
    <message>
        <source>Нет связи с МР:</source>
        <comment>moduleLinkLost</comment>
        <translation>No link to EM:</translation>
    </message>
    <message>
        <source>Восст.связи с МР:</source>
        <comment>moduleLinkRestored</comment>
        <translation>Link to EM restored:</translation>
    </message>
    <message>
        <source>Неиспр. ШС:</source>
        <comment>zoneFault</comment>
        <translation>Zone fault:</translation>
    </message>
    <message>
        <source>Восст. ШС:</source>
        <comment>zoneRestored</comment>
        <translation>Zone restored:</translation>
    </message>
    <message>
        <source>Тревога ШС:</source>
        <comment>zoneAlarm</comment>
        <translation>Zone alarm:</translation>
    </message>
    <message>
        <source>Пожар ШС:</source>
        <comment>zoneFire</comment>
        <translation>Zone fire:</translation>
    </message>
    <message>
        <source>  ШС:</source>
        <comment>zoneEvent</comment>
        <translation>  Zone:</translation>
    </message>
    <message>
        <source>автовзятие ШС:</source>
        <comment>zoneAutoArming</comment>
        <translation>Zone auto-arming:</translation>
    </message>
    <message>
        <source>Принял по коду</source>
        <comment>accepted</comment>
        <translation>Accepted by code</translation>
    </message>
    <message>
        <source>:ИСКЛЮЧЕН</source>
        <comment>excluded</comment>
        <translation>:OUT OF SERVICE</translation>
    </message>
    <message>
        <source>:ВКЛ.ОБСЛ</source>
        <comment>included</comment>
        <translation>:IN SERVICE</translation>
    </message>
    <message>
        <source>Неисправность</source>
        <comment>faultSystem</comment>
        <translation>Fault</translation>
    </message>
    <message>
        <source>Тревога </source>
        <comment>alarmSystem</comment>
        <translation>Alarm </translation>
    </message>
    <message>
        <source>Восстановление</source>
        <comment>restoralSystem</comment>
        <translation>Restoral</translation>
    </message>
    <message>
        <source>Неисправность</source>
        <comment>fault</comment>
        <translation>Fault</translation>
    </message>
    <message>
        <source>Восстановление</source>
        <comment>restoral</comment>
        <translation>Restoral</translation>
    </message>
    <message>
        <source>ВНИМАНИЕ </source>
        <comment>attention</comment>
        <translation>ATTENTION </translation>
    </message>
    <message>
        <source>Тревога </source>
        <comment>alarm</comment>
        <translation>Alarm </translation>
    </message>
    <message>
        <source>ПОЖАР </source>
        <comment>fire</comment>
        <translation>FIRE </translation>
    </message>
    <message>
        <source>Взят </source>
        <comment>armed</comment>
        <translation>Armed </translation>
    </message>
    <message>
        <source>Снят </source>
        <comment>disarmed</comment>
        <translation>Disarmed </translation>
    </message>
    <message>
        <source>пульт</source>
        <comment>panel</comment>
        <translation>panel</translation>
    </message>
    <message>
        <source>РПУ</source>
        <comment>rpu</comment>
        <translation>RPU</translation>
    </message>
    <message>
        <source>РПД</source>
        <comment>rpd</comment>
        <translation>RPD</translation>
    </message>
    <message>
        <source>система</source>
        <comment>system</comment>
        <translation>system</translation>
    </message>
    <message>
        <source>объект</source>
        <comment>object</comment>
        <translation>object</translation>
    </message>
    <message>
        <source>ОБЪЕКТ </source>
        <comment>objectNumbered</comment>
        <translation>OBJECT </translation>
    </message>
    <message>
        <source>объект:  автовзятие</source>
        <comment>objectAutoArming</comment>
        <translation>object:  auto-arming</translation>
    </message>
    <message>
        <source>:  автовзятие</source>
        <comment>autoArming</comment>
        <translation>:  auto-arming</translation>
    </message>
    <message>
        <source>Номер события</source>
        <comment>eventNumber</comment>
        <translation>Event number</translation>
    </message>
    <message>
        <source>  ШС:</source>
        <comment>rpdZones</comment>
        <translation>  Zone:</translation>
    </message>
    <message>
        <source>КТС</source>
        <comment>panicButton</comment>
        <translation>PB</translation>
    </message>
    <message>
        <source>Взят #</source>
        <comment>armedNumbered</comment>
        <translation>Armed #</translation>
    </message>
    <message>
        <source>Взят автоматически</source>
        <comment>armedAutomatically</comment>
        <translation>Armed automatically</translation>
    </message>
    <message>
        <source>!!!</source>
        <comment>gapMark</comment>
        <translation>!!!</translation>
    </message>
    <message>
        <source>ВОЗМОЖНА</source>
        <comment>gapPossible</comment>
        <translation>EVENTS MAY</translation>
    </message>
    <message>
        <source>ПОТЕРЯ СОБЫТИЙ</source>
        <comment>gapLoss</comment>
        <translation>HAVE BEEN LOST</translation>
    </message>
    <message>
        <source>ЗА ПЕРИОД</source>
        <comment>gapPeriod</comment>
        <translation>IN THE PERIOD</translation>
    </message>
    <message>
        <source>лет</source>
        <comment>gapYears</comment>
        <translation>years</translation>
    </message>
    <message>
        <source>мес.</source>
        <comment>gapMonths</comment>
        <translation>months</translation>
    </message>
    <message>
        <source>дн.</source>
        <comment>gapDays</comment>
        <translation>days</translation>
    </message>
    <message>
        <source>час.</source>
        <comment>gapHours</comment>
        <translation>hours</translation>
    </message>
    <message>
        <source>мин.</source>
        <comment>gapMinutes</comment>
        <translation>minutes</translation>
    </message>
    <message>
        <source>сек.</source>
        <comment>gapSeconds</comment>
        <translation>seconds</translation>
    </message>
    <message>
        <source>    !!!</source>
        <comment>gapEnd</comment>
        <translation>    !!!</translation>
    </message>
    <message>
        <source>№</source>
        <comment>headingNumber</comment>
        <translation>No.</translation>
    </message>
    <message>
        <source>Дата</source>
        <comment>headingDate</comment>
        <translation>Date</translation>
    </message>
    <message>
        <source>Время</source>
        <comment>headingTime</comment>
        <translation>Time</translation>
    </message>
    <message>
        <source>Cобытие</source>
        <comment>headingEvent</comment>
        <translation>Event</translation>
    </message>
    <message>
        <source>Область события</source>
        <comment>headingArea</comment>
        <translation>Event area</translation>
    </message>
    <message>
        <source>Детализация события</source>
        <comment>headingDetail</comment>
        <translation>Event detail</translation>
    </message>
    <message>
        <source>Источник события</source>
        <comment>headingSource</comment>
        <translation>Event source</translation>
    </message>
</context>
<context>
    <name>ExportMessages</name>
    <message>
        <source>Записано в </source>
        <translation>Written to </translation>
    </message>
    <message>
        <source>В таблице выделено строк: %1 из %2. Взять только выделенные строки?
«Да» - только выделенные, «Нет» - всю таблицу.</source>
        <translation>Rows selected in the table: %1 of %2. Take only the selected rows?
&quot;Yes&quot; - only the selected ones, &quot;No&quot; - the whole table.</translation>
    </message>
    <message>
        <source>Документ займет %1 стр. (строк таблицы: %2), его подготовка займет время. Продолжить?</source>
        <translation>The document will take %1 pages (table rows: %2) and will take time to prepare. Continue?</translation>
    </message>
    <message>
        <source>Экспорт в CSV</source>
        <translation>Export to CSV</translation>
    </message>
    <message>
        <source>Таблицы CSV (*.csv)|*.csv|Все файлы|*.*</source>
        <translation>CSV tables (*.csv)|*.csv|All files|*.*</translation>
    </message>
    <message>
        <source>Экспорт в Excel</source>
        <translation>Export to Excel</translation>
    </message>
    <message>
        <source>Книги Excel (*.xlsx)|*.xlsx|Все файлы|*.*</source>
        <translation>Excel workbooks (*.xlsx)|*.xlsx|All files|*.*</translation>
    </message>
    <message>
        <source>Сохранить в PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>Документы PDF (*.pdf)|*.pdf|Все файлы|*.*</source>
        <translation>PDF documents (*.pdf)|*.pdf|All files|*.*</translation>
    </message>
    <message>
        <source>Страницы не выведены: устройство вывода не приняло документ. Проверьте принтер или место для файла.</source>
        <translation>The pages were not output: the output device did not accept the document. Check the printer or the room for the file.</translation>
    </message>
</context>
<context>
    <name>ExportText</name>
    <message>
        <source>Выборка журнала</source>
        <translation>Log selection</translation>
    </message>
    <message>
        <source>Содержимое журнала</source>
        <translation>Log contents</translation>
    </message>
    <message>
        <source> из файла </source>
        <translation> from file </translation>
    </message>
    <message>
        <source> прибора, считанного </source>
        <translation> of the panel, read </translation>
    </message>
    <message>
        <source> - полный архив событий</source>
        <translation> - full archive of events</translation>
    </message>
    <message>
        <source>Период: %1 – %2</source>
        <translation>Period: %1 – %2</translation>
    </message>
    <message numerus="yes">
        <source>%n событий</source>
        <translation>
            <numerusform>%n event</numerusform>
            <numerusform>%n events</numerusform>
        </translation>
    </message>
    <message>
        <source>напечатано </source>
        <translation>printed </translation>
    </message>
    <message>
        <source>стр. %1 из %2</source>
        <translation>page %1 of %2</translation>
    </message>
    <message>
        <source>Журнал</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>Дата и время</source>
        <translation>Date and time</translation>
    </message>
</context>
<context>
    <name>FileIo</name>
    <message>
        <source>Не удается прочитать файл «%1»: %2.</source>
        <translation>Cannot read the file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Не удается прочитать файл «%1»: это папка, а не файл.</source>
        <translation>Cannot read the file &quot;%1&quot;: it is a folder, not a file.</translation>
    </message>
    <message>
        <source>Не удается прочитать файл «%1»: это не обычный файл, а устройство или канал.</source>
        <translation>Cannot read the file &quot;%1&quot;: it is not an ordinary file but a device or a pipe.</translation>
    </message>
    <message>
        <source>Не удается прочитать файл «%1»: путь к нему (%2 символов) или имя одной из его папок слишком длинные для системы. Переместите файл в папку с более коротким путем или дайте ему имя короче.</source>
        <translation>Cannot read the file &quot;%1&quot;: its path (%2 characters) or the name of one of its folders is too long for the system. Move the file to a folder with a shorter path or give it a shorter name.</translation>
    </message>
    <message>
        <source>Не удается прочитать файл «%1»: нет доступа к папке «%2» на пути к нему. Попросите доступ к этой папке у ее владельца или администратора компьютера либо скопируйте файл в свою папку.</source>
        <translation>Cannot read the file &quot;%1&quot;: no access to the folder &quot;%2&quot; on its path. Ask the folder&apos;s owner or the computer&apos;s administrator for access, or copy the file to a folder of your own.</translation>
    </message>
    <message>
        <source>Не удается прочитать файл «%1»: символические ссылки на пути к нему указывают друг на друга по кругу. Исправьте ссылки или выберите сам файл.</source>
        <translation>Cannot read the file &quot;%1&quot;: the symbolic links on its path point to each other in a loop. Correct the links or choose the file itself.</translation>
    </message>
    <message>
        <source>Не удается открыть файл «%1»: %2.</source>
        <translation>Cannot open the file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Файл «%1» не прочитан: в нем строка длиннее %2 МБ, а в файлах программы строки короткие. Выберите другой файл.</source>
        <translation>File &quot;%1&quot; not read: it has a line longer than %2 MB, and the program&apos;s files have short lines. Choose another file.</translation>
    </message>
</context>
<context>
    <name>FileWriter</name>
    <message>
        <source>Не удается создать файл «%1»: имя файла или путь к нему слишком длинные. Выберите имя короче или папку ближе к корню диска.</source>
        <translation>Cannot create the file &quot;%1&quot;: the file name or its path is too long. Choose a shorter name or a folder nearer the root of the drive.</translation>
    </message>
    <message>
        <source>Не удается создать файл «%1»: %2. Выберите другое имя, другую папку или проверьте права доступа.</source>
        <translation>Cannot create the file &quot;%1&quot;: %2. Choose another name or another folder, or check the access rights.</translation>
    </message>
    <message>
        <source>Не удается записать файл «%1»: это папка, а не файл.</source>
        <translation>Cannot write the file &quot;%1&quot;: it is a folder, not a file.</translation>
    </message>
    <message>
        <source>Не удается записать файл «%1»: это не обычный файл, а устройство или канал. Выберите другое имя файла.</source>
        <translation>Cannot write the file &quot;%1&quot;: it is not an ordinary file but a device or a pipe. Choose another file name.</translation>
    </message>
    <message>
        <source>Не удается создать файл «%1»: файл только для чтения. Выберите другую папку или проверьте права доступа.</source>
        <translation>Cannot create the file &quot;%1&quot;: the file is read-only. Choose another folder or check the access rights.</translation>
    </message>
    <message>
        <source>Не удается создать файл «%1»: %2. Выберите другую папку или проверьте права доступа.</source>
        <translation>Cannot create the file &quot;%1&quot;: %2. Choose another folder or check the access rights.</translation>
    </message>
    <message>
        <source>Не удается записать файл «%1»: %2. Прежний файл, если он был, остался без изменений.</source>
        <translation>Cannot write the file &quot;%1&quot;: %2. The previous file, if there was one, is unchanged.</translation>
    </message>
</context>
<context>
    <name>FilterEngine</name>
    <message>
        <source>Поиск остановлен: дата «%2» в строке %1 таблицы событий не читается. Снимите отметку «события за период» или исправьте эту строку в файле журнала.</source>
        <translation>Search stopped: the date &quot;%2&quot; in row %1 of the event table cannot be read. Clear the &quot;events in the period&quot; tick or correct that line in the log file.</translation>
    </message>
    <message>
        <source>Идет поиск событий с заданными параметрами...</source>
        <translation>Searching for events with the given criteria...</translation>
    </message>
    <message numerus="yes">
        <source>После фильтрации найдено %n событий</source>
        <translation>
            <numerusform>%n event found by the filter</numerusform>
            <numerusform>%n events found by the filter</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Найти:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>текст в ячейках таблицы</source>
        <translation>text in the table&apos;s cells</translation>
    </message>
    <message>
        <source>Предыдущее</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>предыдущее совпадение (Shift+F3)</source>
        <translation>previous match (Shift+F3)</translation>
    </message>
    <message>
        <source>Следующее</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>следующее совпадение (F3)</source>
        <translation>next match (F3)</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>закрыть поиск (Esc)</source>
        <translation>close the search (Esc)</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>поиск...</source>
        <translation>searching...</translation>
    </message>
    <message>
        <source>не найдено</source>
        <translation>not found</translation>
    </message>
    <message>
        <source>найдено: %1</source>
        <translation>found: %1</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>← Назад</source>
        <translation>← Back</translation>
    </message>
    <message>
        <source>Вперёд →</source>
        <translation>Forward →</translation>
    </message>
    <message>
        <source>Содержание</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Справка Sobytex-LK</source>
        <translation>Sobytex-LK Help</translation>
    </message>
    <message>
        <source>%1 — Справка Sobytex-LK</source>
        <translation>%1 — Sobytex-LK Help</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>&amp;Язык</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;Русский</source>
        <translation>&amp;Russian</translation>
    </message>
    <message>
        <source>&amp;Английский</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>&amp;Татарский</source>
        <translation>&amp;Tatar</translation>
    </message>
</context>
<context>
    <name>LineReader</name>
    <message>
        <source>Не удается прочитать файл «%1»: %2.</source>
        <translation>Cannot read the file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Файл «%1» не прочитан: его строка %2 длиннее %3 МБ, а в файлах программы строки короткие. Выберите файл журнала событий (*.mes).</source>
        <translation>File &quot;%1&quot; not read: its line %2 is longer than %3 MB, and the program&apos;s files have short lines. Choose an event log file (*.mes).</translation>
    </message>
</context>
<context>
    <name>LogFile</name>
    <message>
        <source>Файл «%1» пуст: в нем нет журнала событий. Выберите файл журнала событий (*.mes).</source>
        <translation>File &quot;%1&quot; is empty: it holds no event log. Choose an event log file (*.mes).</translation>
    </message>
    <message>
        <source>В файле «%1» только одна строка и нет ни одной строки событий. Выберите файл журнала событий (*.mes).</source>
        <translation>File &quot;%1&quot; has only one line and no event lines. Choose an event log file (*.mes).</translation>
    </message>
    <message>
        <source>Файл «%1» не является журналом событий: его вторая строка короче 9 символов. Выберите файл журнала событий (*.mes).</source>
        <translation>File &quot;%1&quot; is not an event log: its second line is shorter than 9 characters. Choose an event log file (*.mes).</translation>
    </message>
    <message>
        <source>Выбранный файл не соответствует программе!</source>
        <translation>The chosen file does not belong to this program!</translation>
    </message>
    <message>
        <source>Выбранный файл не соответствует программе.</source>
        <translation>The chosen file does not belong to this program.</translation>
    </message>
    <message>
        <source>Файл «%1» поврежден: первая строка («%2») должна содержать число событий.</source>
        <translation>File &quot;%1&quot; is damaged: its first line (&quot;%2&quot;) must hold the number of events.</translation>
    </message>
    <message>
        <source>Файл «%1» не прочитан: строки в нем слишком короткие для журнала событий. Строк событий в нем: %2, символов в строке в среднем: %3, а в строке журнала одни только дата и время события занимают 17 символов. Выберите файл журнала событий (*.mes).</source>
        <translation>File &quot;%1&quot; not read: its lines are too short for an event log. Event lines in it: %2, characters per line on average: %3, while in a log line the event&apos;s date and time alone take 17 characters. Choose an event log file (*.mes).</translation>
    </message>
    <message>
        <source>Файл «%1» поврежден: в первой строке отрицательное число событий (%2).</source>
        <translation>File &quot;%1&quot; is damaged: its first line holds a negative number of events (%2).</translation>
    </message>
    <message>
        <source>Файл «%1» поврежден или записан не до конца: в первой строке объявлено событий: %2, а строк событий в файле: %3. В таблицу загружены события, которые есть в файле.</source>
        <translation>File &quot;%1&quot; is damaged or was not written to the end: events announced in the first line: %2, event lines in the file: %3. The events the file holds are loaded into the table.</translation>
    </message>
    <message>
        <source>В файле «%1» больше строк событий, чем объявлено в его первой строке: в первой строке объявлено событий: %2, а строк событий в файле: %3. Загружены только первые %2, не загружено строк: %4. Если это тоже события, исправьте число в первой строке файла на %3 и откройте файл снова.</source>
        <translation>File &quot;%1&quot; has more event lines than its first line announces: events announced in the first line: %2, event lines in the file: %3. Only the first %2 are loaded, lines not loaded: %4. If they are events too, change the number in the file&apos;s first line to %3 and open the file again.</translation>
    </message>
    <message>
        <source>Чтение журнала из файла (%1) завершено, но не целиком: объявлено событий: %2, а строк событий в файле: %3.</source>
        <translation>Reading the log from the file (%1) finished, but not in full: events announced: %2, event lines in the file: %3.</translation>
    </message>
    <message>
        <source>Чтение журнала из файла (%1) завершено.</source>
        <translation>Reading the log from the file (%1) finished.</translation>
    </message>
    <message>
        <source>Журнал не записан: отчет к нему записать не удастся. </source>
        <translation>Log not written: its report could not be written. </translation>
    </message>
    <message>
        <source>Журнал «%1» записан: события в нем сохранены. Но отчет к журналу не записан. %2</source>
        <translation>Log &quot;%1&quot; written: its events are saved. But the log&apos;s report was not written. %2</translation>
    </message>
    <message>
        <source>Файла не существует.</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>Файл «%1» записан в кодировке UTF-8, и в его строке %2 есть символ «%3», которого нет в кодировке Windows-1251 журналов программы. Файл не прочитан: замените этот символ или сохраните файл в кодировке Windows-1251.</source>
        <translation>File &quot;%1&quot; is written in the UTF-8 encoding, and its line %2 has the character &quot;%3&quot;, which the Windows-1251 encoding of the program&apos;s logs does not have. The file was not read: replace that character or save the file in the Windows-1251 encoding.</translation>
    </message>
    <message>
        <source>Файл «%1» не прочитан: его строки записаны в разных кодировках. Строка %2 - в кодировке %3, а строка %4 - в кодировке %5. Сохраните весь файл в одной кодировке (Windows-1251, как пишет программа, или UTF-8) и выберите его снова.</source>
        <translation>File &quot;%1&quot; not read: its lines are written in different encodings. Line %2 is in the %3 encoding, and line %4 in the %5 encoding. Save the whole file in one encoding (Windows-1251, as the program writes, or UTF-8) and choose it again.</translation>
    </message>
</context>
<context>
    <name>LogFormat</name>
    <message>
        <source>Файлы конфигурации (*.mes)|*.mes|Все файлы|*.*</source>
        <translation>Log files (*.mes)|*.mes|All files|*.*</translation>
    </message>
    <message>
        <source>Журнал не записан: отчет пишется рядом с журналом в файл «%1» (имя журнала с расширением %2), а это сам файл журнала «%3», и отчет заменил бы журнал. Сохраните журнал под другим именем, например с расширением .mes.</source>
        <translation>Log not written: the report is written beside the log to the file &quot;%1&quot; (the log&apos;s name with the extension %2), which is the log file &quot;%3&quot; itself, and the report would replace the log. Save the log under another name, for example with the extension .mes.</translation>
    </message>
</context>
<context>
    <name>LongWorkOwner</name>
    <message>
        <source>%p % · кадры %1 из %2</source>
        <translation>%p % · frames %1 of %2</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Прибор, считан %1</source>
        <translation>Panel, downloaded %1</translation>
    </message>
    <message>
        <source>Не хватает памяти для этого действия. Закройте другие программы и повторите его.</source>
        <translation>There is not enough memory for this action. Close other programs and try it again.</translation>
    </message>
    <message>
        <source>Действие прервано из-за внутренней ошибки (%1). Повторите его; если ошибка повторится, сообщите о ней в поддержку.</source>
        <translation>The action was stopped by an internal error (%1). Try it again; if the error comes back, report it to support.</translation>
    </message>
    <message>
        <source>Передача журнала прервана</source>
        <translation>Log transfer stopped</translation>
    </message>
    <message>
        <source>На вкладке &apos;Содержимое журнала&apos; есть несохраненные события. Продолжить процедуру выхода из программы с записью их на диск? </source>
        <translation>The &apos;Log contents&apos; tab holds unsaved events. Save them to disk before the program exits? </translation>
    </message>
    <message>
        <source>Программа &quot;Журнал событий&quot; для Ровен-470-ЛК (для версии ПО прибора 5_3 и выше)</source>
        <translation>&quot;Event Log&quot; program for Roven-470-LK (for panel firmware 5_3 and later)</translation>
    </message>
    <message>
        <source> Содержимое журнала </source>
        <translation> Log contents </translation>
    </message>
    <message>
        <source>  Фильтры   </source>
        <translation>  Filters   </translation>
    </message>
    <message>
        <source>   Отчет   </source>
        <translation>   Report   </translation>
    </message>
    <message>
        <source>№ COM-порта:</source>
        <translation>COM port No.:</translation>
    </message>
    <message>
        <source>Скорость данных:</source>
        <translation>Data rate:</translation>
    </message>
    <message>
        <source>1200 бод</source>
        <translation>1200 baud</translation>
    </message>
    <message>
        <source>4800 бод</source>
        <translation>4800 baud</translation>
    </message>
    <message>
        <source>Считать журнал</source>
        <translation>Read log</translation>
    </message>
    <message>
        <source>прием журнала событий от прибора Р-470 </source>
        <translation>download the event log from the R-470 panel</translation>
    </message>
    <message>
        <source>Остановить</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>остановка приема журнала событий от прибора Р-470</source>
        <translation>stop the download of the event log from the R-470 panel</translation>
    </message>
    <message>
        <source>Сохранить всё </source>
        <translation>Save all</translation>
    </message>
    <message>
        <source>запись всего журнала событий в *.mes файл с одновременной записью в (*.doc/*.txt) файл </source>
        <translation>write the whole event log to a *.mes file and, with it, to a (*.doc/*.txt) file</translation>
    </message>
    <message>
        <source>Открыть файл</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>открытие журнала событий из *.mes файла </source>
        <translation>open an event log from a *.mes file</translation>
    </message>
    <message>
        <source>Сохранить с синхр.</source>
        <translation>Save with sync</translation>
    </message>
    <message>
        <source>добавление событий в хронол. порядке в архивный файл Archive_Sobytex-LK.mes ( *.doc/*.txt)  </source>
        <translation>add the events in chronological order to the archive file Archive_Sobytex-LK.mes (*.doc/*.txt)</translation>
    </message>
    <message>
        <source>Сохранить выбран. </source>
        <translation>Save selection</translation>
    </message>
    <message>
        <source>запись выборки из журнала событий в *.mes файл с одновременной записью в (*.doc/*.txt)  файл </source>
        <translation>write the selection from the event log to a *.mes file and, with it, to a (*.doc/*.txt) file</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Вызов справки</source>
        <translation>open the help</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Открыть ...</source>
        <translation>&amp;Open ...</translation>
    </message>
    <message>
        <source>Со&amp;хранить все ...</source>
        <translation>&amp;Save all ...</translation>
    </message>
    <message>
        <source>Сохранить &amp;выбранное ...</source>
        <translation>Save se&amp;lection ...</translation>
    </message>
    <message>
        <source>Сохранить с &amp;синхронизацией ...</source>
        <translation>Save with s&amp;ynchronisation ...</translation>
    </message>
    <message>
        <source>&amp;Печать ...</source>
        <translation>&amp;Print ...</translation>
    </message>
    <message>
        <source>Сохранить в P&amp;DF ...</source>
        <translation>Save as P&amp;DF ...</translation>
    </message>
    <message>
        <source>&amp;Экспорт в CSV ...</source>
        <translation>Export to &amp;CSV ...</translation>
    </message>
    <message>
        <source>Экспорт в E&amp;xcel ...</source>
        <translation>&amp;Export to Excel ...</translation>
    </message>
    <message>
        <source>В&amp;ыход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Сервис</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>&amp;Настройки ...</source>
        <translation>&amp;Settings ...</translation>
    </message>
    <message>
        <source>На&amp;йти ...</source>
        <translation>&amp;Find ...</translation>
    </message>
    <message>
        <source>С&amp;татистика ...</source>
        <translation>S&amp;tatistics ...</translation>
    </message>
    <message>
        <source>&amp;Записывать обмен с прибором</source>
        <translation>&amp;Record the exchange with the panel</translation>
    </message>
    <message>
        <source>&amp;Помощь</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Вызов Help</source>
        <translation>&amp;Open Help</translation>
    </message>
    <message>
        <source>&amp;О программе ...</source>
        <translation>&amp;About ...</translation>
    </message>
    <message>
        <source>Каждый прием записывается в отдельный файл в папке %1</source>
        <translation>Each download is written to a file of its own in the folder %1</translation>
    </message>
    <message>
        <source>Нет событий для печати!</source>
        <translation>No events to print!</translation>
    </message>
    <message>
        <source>Нет событий для записи!</source>
        <translation>No events to write!</translation>
    </message>
</context>
<context>
    <name>NetworkBytePort</name>
    <message>
        <source>соединение отвергнуто: на этом порту сервер не принимает подключений. Проверьте номер порта и что сервер последовательного порта запущен</source>
        <translation>connection refused: no server accepts connections on this port. Check the port number and that the serial port server is running</translation>
    </message>
    <message>
        <source>имя узла «%1» не найдено. Проверьте адрес сервера</source>
        <translation>host name &quot;%1&quot; not found. Check the server&apos;s address</translation>
    </message>
    <message>
        <source>узел не отвечает (нет ответа за %1 с). Проверьте адрес, сеть и что сервер включен</source>
        <translation>the host does not answer (no answer in %1 s). Check the address, the network and that the server is on</translation>
    </message>
    <message>
        <source>Не удалось подключиться к %1: %2.</source>
        <translation>Could not connect to %1: %2.</translation>
    </message>
    <message>
        <source>Сервер %1 закрыл соединение во время приема. Проверьте, не подключена ли к нему другая программа, и повторите прием.</source>
        <translation>Server %1 closed the connection during the reception. Check whether another program is connected to it, and read the log again.</translation>
    </message>
    <message>
        <source>Соединение с %1 разорвано во время приема (%2). Проверьте сеть и повторите прием.</source>
        <translation>The connection to %1 broke during the reception (%2). Check the network and read the log again.</translation>
    </message>
    <message>
        <source>Соединение с %1 прервано: %2.</source>
        <translation>The connection to %1 was interrupted: %2.</translation>
    </message>
    <message>
        <source>Соединение с сервером %1 есть, но прибор не передает: проверьте прибор, его кабель к серверу и скорость порта на сервере.</source>
        <translation>The server %1 is connected, but the panel does not send: check the panel, its cable to the server and the port&apos;s speed on the server.</translation>
    </message>
</context>
<context>
    <name>NetworkPanel</name>
    <message>
        <source>Не удалось открыть порт %1:%2 для подключений: %3.</source>
        <translation>Could not open port %1:%2 for connections: %3.</translation>
    </message>
    <message>
        <source>нужен IP-адрес этого компьютера</source>
        <translation>an IP address of this computer is needed</translation>
    </message>
</context>
<context>
    <name>NetworkPortDialog</name>
    <message>
        <source>Сетевой порт</source>
        <translation>Network port</translation>
    </message>
    <message>
        <source>192.168.1.20 или имя узла</source>
        <translation>192.168.1.20 or a host name</translation>
    </message>
    <message>
        <source>RFC 2217 (Telnet): скорость задает программа</source>
        <translation>RFC 2217 (Telnet): the program sets the data rate</translation>
    </message>
    <message>
        <source>TCP без протокола: скорость задана на сервере</source>
        <translation>Plain TCP: the data rate is set on the server</translation>
    </message>
    <message>
        <source>&amp;Адрес сервера:</source>
        <translation>Server &amp;address:</translation>
    </message>
    <message>
        <source>&amp;Порт TCP:</source>
        <translation>TCP &amp;port:</translation>
    </message>
    <message>
        <source>П&amp;ротокол:</source>
        <translation>P&amp;rotocol:</translation>
    </message>
    <message>
        <source>Прибор подключен к серверу последовательного порта (преобразователю RS-232 в Ethernet). Соединение не шифруется: используйте его только в локальной сети или через VPN.</source>
        <translation>The panel is connected to a serial port server (an RS-232 to Ethernet converter). The connection is not encrypted: use it only in a local network or through a VPN.</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Адрес: цифры и точки (192.168.1.20), имя узла из латинских букв, цифр, точек и дефисов или адрес IPv6.</source>
        <translation>Address: digits and dots (192.168.1.20), a host name of Latin letters, digits, dots and hyphens, or an IPv6 address.</translation>
    </message>
</context>
<context>
    <name>PortList</name>
    <message>
        <source>Сетевой порт ...</source>
        <translation>Network port ...</translation>
    </message>
    <message>
        <source>Имитатор прибора (демонстрация)</source>
        <translation>Simulated panel (demo)</translation>
    </message>
</context>
<context>
    <name>PortOpenFailure</name>
    <message>
        <source>Не удалось открыть порт %1: %2.</source>
        <translation>Could not open port %1: %2.</translation>
    </message>
    <message>
        <source> Нет прав на доступ к устройству: пользователь должен входить в группу %1, которой принадлежит устройство (sudo usermod -aG %1 $USER), после чего нужно войти в систему заново.</source>
        <translation> No right to access the device: the user must be in the group %1 that owns the device (sudo usermod -aG %1 $USER), and then log in again.</translation>
    </message>
    <message>
        <source> Порт занят другой программой: закройте ее и повторите прием.</source>
        <translation> The port is in use by another program: close it and read the log again.</translation>
    </message>
    <message>
        <source> Проверьте, что адаптер подключен и в списке выбран верный порт.</source>
        <translation> Check that the adapter is connected and the right port is chosen in the list.</translation>
    </message>
</context>
<context>
    <name>PrintDialogs</name>
    <message>
        <source>Предварительный просмотр</source>
        <translation>Print preview</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Печать не выполнена: принтер «%1» сообщил об ошибке. Проверьте принтер и повторите печать.</source>
        <translation>Printing failed: the printer &quot;%1&quot; reported an error. Check the printer and print again.</translation>
    </message>
    <message>
        <source>Отправлено на печать страниц: %1.</source>
        <translation>Pages sent to the printer: %1.</translation>
    </message>
</context>
<context>
    <name>PtyPanel</name>
    <message>
        <source>Имитатор прибора на псевдотерминале есть только в Linux: в этой системе псевдотерминалов нет. Встроенный имитатор работает и здесь: в окне программы - пункт «Имитатор прибора (демонстрация)» в списке портов, в командной строке - sobytex-lk-cli download --port sim --out ФАЙЛ.mes.</source>
        <translation>The simulated panel on a pseudo-terminal is there on Linux only: this system has no pseudo-terminals. The built-in simulator works here too: in the program&apos;s window, the item &quot;Simulated panel (demo)&quot; in the port list; on the command line, sobytex-lk-cli download --port sim --out FILE.mes.</translation>
    </message>
    <message>
        <source>Не удалось открыть псевдотерминал: %1.</source>
        <translation>Could not open a pseudo-terminal: %1.</translation>
    </message>
    <message>
        <source>Не удалось узнать имя псевдотерминала: %1.</source>
        <translation>Could not learn the pseudo-terminal&apos;s name: %1.</translation>
    </message>
    <message>
        <source>Не удалось открыть %1: %2.</source>
        <translation>Could not open %1: %2.</translation>
    </message>
    <message>
        <source>Файл %1 уже существует и не является ссылкой; укажите другой путь.</source>
        <translation>File %1 already exists and is not a link; give another path.</translation>
    </message>
    <message>
        <source>Не удалось создать ссылку %1 на %2: %3.</source>
        <translation>Could not create the link %1 to %2: %3.</translation>
    </message>
</context>
<context>
    <name>ReceptionThread</name>
    <message>
        <source>Выполняется процесс передачи журнала в ПК. Ждите...</source>
        <translation>The log is being transferred to the PC. Please wait...</translation>
    </message>
    <message>
        <source>Прием журнала событий успешно завершен. Количество событий %1.</source>
        <translation>The event log was received successfully. Number of events: %1.</translation>
    </message>
    <message numerus="yes">
        <source>Прием журнала событий успешно завершен. Всего %n событий.</source>
        <translation>
            <numerusform>The event log was received successfully. %n event in all.</numerusform>
            <numerusform>The event log was received successfully. %n events in all.</numerusform>
        </translation>
    </message>
    <message>
        <source>Передача журнала прервана. Нет ответа от Р-470.</source>
        <translation>The log transfer was interrupted. No answer from the R-470.</translation>
    </message>
    <message>
        <source>Нет передачи от Ровен-470 ЛК.</source>
        <translation>No transfer from the Roven-470-LK.</translation>
    </message>
    <message>
        <source>Журнал событий получен в неполном виде из-за ошибки связи с ПК.</source>
        <translation>The event log was received incomplete because of a link error with the PC.</translation>
    </message>
</context>
<context>
    <name>SaveDialog</name>
    <message>
        <source>«%1»</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>Этот файл уже существует:
%1
Заменить его?</source>
        <translation>This file already exists:
%1
Replace it?</translation>
    </message>
    <message>
        <source>Эти файлы уже существуют:
%1
Заменить их?</source>
        <translation>These files already exist:
%1
Replace them?</translation>
    </message>
</context>
<context>
    <name>SaveOpenActions</name>
    <message>
        <source>Нет событий для записи!</source>
        <translation>No events to save!</translation>
    </message>
    <message>
        <source>Записано в %1</source>
        <translation>Written to %1</translation>
    </message>
    <message>
        <source>Сохранить всё содержимое журнала</source>
        <translation>Save all the log contents</translation>
    </message>
    <message>
        <source>Сохранить выбранное</source>
        <translation>Save selection</translation>
    </message>
    <message>
        <source>Открыть файл с событиями</source>
        <translation>Open a file of events</translation>
    </message>
</context>
<context>
    <name>SaveSync</name>
    <message>
        <source>Укажите файл, на основе данных которого будут сохранены текущие события в хронологическом порядке в соответствии с настройками из меню &apos;Сервис&apos;. Продолжить процедуру сохранения с текущими настройками? </source>
        <translation>Choose the file together with whose data the current events will be saved in chronological order, by the settings of the &apos;Tools&apos; menu. Go on saving with the current settings? </translation>
    </message>
    <message>
        <source>Внимание! Синхронизируемые пакеты событий не имеют общей границы. События будут синхронизированы с временным разрывом. Продожить?</source>
        <translation>Attention! The sets of events being synchronised share no boundary. The events will be synchronised with a time gap. Continue?</translation>
    </message>
    <message>
        <source>Архив не записан: отчет к архиву пишется в файл «%1», а это выбранный файл с событиями, и отчет заменил бы его. Дайте этому файлу другое имя (например, с расширением .mes) и повторите сохранение с синхронизацией.</source>
        <translation>Archive not written: the archive&apos;s report is written to the file &quot;%1&quot;, which is the chosen file of events, and the report would replace it. Give that file another name (for example with the extension .mes) and save with synchronisation again.</translation>
    </message>
    <message>
        <source>Прочитать существующий архив не удалось (%1), поэтому неизвестно, сколько его событий пропадет.</source>
        <translation>The existing archive could not be read (%1), so it is not known how many of its events would be lost.</translation>
    </message>
    <message>
        <source>Событий в существующем архиве: %1; все они войдут в новый архив.</source>
        <translation>Events in the existing archive: %1; all of them will go into the new archive.</translation>
    </message>
    <message>
        <source>Событий в существующем архиве: %1; из них в новом архиве не будет: %2.</source>
        <translation>Events in the existing archive: %1; of them the new archive will not have: %2.</translation>
    </message>
    <message>
        <source>В папке «%1» уже есть архив %2, а для синхронизации выбран другой файл, «%3». Новый архив будет составлен из событий вкладки &apos;Содержимое журнала&apos; и этого файла и заменит существующий. %4 Прежний архив будет сохранен рядом с ним как копия с датой в имени. Заменить архив?

Чтобы дополнить существующий архив, ответьте «Нет» и выберите для синхронизации сам файл %2.</source>
        <translation>The folder &quot;%1&quot; already has the archive %2, and another file, &quot;%3&quot;, is chosen for synchronisation. The new archive will be made of the events of the &apos;Log contents&apos; tab and that file, and will replace the existing one. %4 The previous archive will be kept beside it as a copy with the date in its name. Replace the archive?

To add to the existing archive, answer &quot;No&quot; and choose the file %2 itself for synchronisation.</translation>
    </message>
    <message>
        <source>Прочитать его не удалось (%1), поэтому неизвестно, сколько его событий пропало бы.</source>
        <translation>It could not be read (%1), so it is not known how many of its events would be lost.</translation>
    </message>
    <message>
        <source>Событий в нем: %1; все они вошли бы в новый архив.</source>
        <translation>Events in it: %1; all of them would go into the new archive.</translation>
    </message>
    <message>
        <source>Событий в нем: %1; из них в новом архиве не было бы: %2.</source>
        <translation>Events in it: %1; of them the new archive would not have: %2.</translation>
    </message>
    <message>
        <source>Архив не записан: рядом с файлом «%1» уже есть архив «%2», и новый архив заменил бы его. %3 Чтобы дополнить существующий архив, укажите вторым файлом его самого. Чтобы заменить его (прежний архив будет сохранен рядом с ним как копия с датой в имени), добавьте --replace-archive.</source>
        <translation>Archive not written: beside the file &quot;%1&quot; there is already the archive &quot;%2&quot;, and the new archive would replace it. %3 To add to the existing archive, give the archive itself as the second file. To replace it (the previous archive will be kept beside it as a copy with the date in its name), add --replace-archive.</translation>
    </message>
    <message>
        <source>Отчет к архиву «%1» не совпадал с архивом (похоже, прошлая синхронизация была прервана) и записан заново.</source>
        <translation>The archive&apos;s report &quot;%1&quot; did not match the archive (the last synchronisation seems to have been interrupted) and was written anew.</translation>
    </message>
    <message>
        <source>Указать файл с событиями</source>
        <translation>Choose a file of events</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>Файл настроек «%1» не прочитан: %2. Действуют настройки по умолчанию (366 дней, *.doc)</source>
        <translation>Settings file &quot;%1&quot; not read: %2. The default settings apply (366 days, *.doc)</translation>
    </message>
    <message>
        <source>; файл будет перезаписан, когда вы нажмете OK в окне «Общие настройки».</source>
        <translation>; the file will be rewritten when you press OK in the &quot;General settings&quot; window.</translation>
    </message>
    <message>
        <source>. Исправьте или удалите этот файл.</source>
        <translation>. Correct or delete that file.</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>в нем меньше двух строк</source>
        <translation>it has fewer than two lines</translation>
    </message>
    <message>
        <source>строка 1 (количество дней) не является целым числом</source>
        <translation>line 1 (the number of days) is not a whole number</translation>
    </message>
    <message>
        <source>в строке 1 указано дней: %1, а нужно от 1 до 366</source>
        <translation>line 1 gives %1 days, and it must be from 1 to 366</translation>
    </message>
    <message>
        <source>строка 2 (тип отчета) не является целым числом</source>
        <translation>line 2 (the report type) is not a whole number</translation>
    </message>
</context>
<context>
    <name>Stamp</name>
    <message>
        <source>Не удается прочитать дату и время события в строке «%1»: ожидается вид ДД.ММ.ГГ*ЧЧ:ММ:СС.</source>
        <translation>Cannot read the event&apos;s date and time in the line &quot;%1&quot;: DD.MM.YY*HH:MM:SS is expected.</translation>
    </message>
    <message>
        <source>Строка событий слишком коротка (меньше 9 символов): файл поврежден или не является журналом событий.</source>
        <translation>An event line is too short (fewer than 9 characters): the file is damaged or is not an event log.</translation>
    </message>
</context>
<context>
    <name>Stats</name>
    <message>
        <source>Тревоги</source>
        <translation>Alarms</translation>
    </message>
    <message>
        <source>Пожары</source>
        <translation>Fires</translation>
    </message>
    <message>
        <source>Неисправности</source>
        <translation>Faults</translation>
    </message>
    <message>
        <source>Восстановления</source>
        <translation>Restorals</translation>
    </message>
    <message>
        <source>Взятие и снятие</source>
        <translation>Arming and disarming</translation>
    </message>
    <message>
        <source>Прочие</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Объекты</source>
        <translation>Objects</translation>
    </message>
    <message>
        <source>ШС</source>
        <translation>Zones</translation>
    </message>
    <message>
        <source>РПД</source>
        <translation>RPD</translation>
    </message>
    <message>
        <source>РПУ</source>
        <translation>RPU</translation>
    </message>
    <message>
        <source>ШС %1</source>
        <translation>zone %1</translation>
    </message>
    <message>
        <source>ШС РПД</source>
        <translation>RPD zone</translation>
    </message>
    <message>
        <source>Событий нет.</source>
        <translation>No events.</translation>
    </message>
    <message>
        <source>Период: %1. </source>
        <translation>Period: %1. </translation>
    </message>
    <message>
        <source>Период: с %1 по %2 (%3). </source>
        <translation>Period: %1 to %2 (%3). </translation>
    </message>
    <message>
        <source>Всего %1: %2.</source>
        <translation>%1 in all: %2.</translation>
    </message>
    <message>
        <source> Без даты: %1.</source>
        <translation> No date: %1.</translation>
    </message>
</context>
<context>
    <name>StatsChart</name>
    <message>
        <source>Событий с датой нет</source>
        <translation>No events with a date</translation>
    </message>
    <message>
        <source>События по дням</source>
        <translation>Events by day</translation>
    </message>
    <message>
        <source>События по неделям: за %1 столбец на каждый день не помещается</source>
        <translation>Events by week: for %1, a bar for each day does not fit</translation>
    </message>
    <message>
        <source>События по месяцам: за %1 столбцы по дням и неделям не помещаются</source>
        <translation>Events by month: for %1, bars by day or by week do not fit</translation>
    </message>
</context>
<context>
    <name>StatsWindow</name>
    <message>
        <source>Статистика</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Статистика отчета (результат фильтра)</source>
        <translation>Statistics of the report (the filter&apos;s result)</translation>
    </message>
    <message>
        <source>Статистика журнала событий</source>
        <translation>Statistics of the event log</translation>
    </message>
    <message>
        <source>Больше всего тревог</source>
        <translation>Most alarms</translation>
    </message>
    <message>
        <source>Больше всего неисправностей</source>
        <translation>Most faults</translation>
    </message>
    <message>
        <source>Сохранить рисунок ...</source>
        <translation>Save picture ...</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Щелчок по столбцу показывает его события.</source>
        <translation>A click on a bar shows its events.</translation>
    </message>
    <message>
        <source>Сохранить рисунок статистики</source>
        <translation>Save the statistics picture</translation>
    </message>
    <message>
        <source>Рисунок PNG (*.png)|*.png</source>
        <translation>PNG picture (*.png)|*.png</translation>
    </message>
    <message>
        <source>Рисунок не сохранен: файл «%1» не удалось записать. Проверьте, что папка существует и доступна для записи, и повторите.</source>
        <translation>Picture not saved: the file &quot;%1&quot; could not be written. Check that the folder exists and can be written to, and try again.</translation>
    </message>
    <message>
        <source>Рисунок сохранен в файл «%1»</source>
        <translation>Picture saved to the file &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>SyncAnalysis</name>
    <message>
        <source>Архивный файл не обновлен, т.к. все события из указанного файла содержатся на вкладке &apos;Содержимое журнала&apos;.</source>
        <translation>The archive file was not updated, as all the events of the chosen file are on the &apos;Log contents&apos; tab.</translation>
    </message>
    <message>
        <source>Архивный файл не обновлен, т.к. все события на вкладке &apos;Содержимое журнала&apos; содержатся в указанном файле.</source>
        <translation>The archive file was not updated, as all the events on the &apos;Log contents&apos; tab are in the chosen file.</translation>
    </message>
    <message>
        <source>Архивный файл не обновлен, т.к. верхняя граница событий на вкладке &apos;Содержимое журнала&apos; попадает в область потеренных данных указанного файла.</source>
        <translation>The archive file was not updated, as the upper boundary of the events on the &apos;Log contents&apos; tab falls in the lost data of the chosen file.</translation>
    </message>
    <message>
        <source>Архивный файл не обновлен, т.к. верхняя граница событий указанного файла попадает в область потеренных данных на вкладке &apos;Содержимое журнала&apos;.</source>
        <translation>The archive file was not updated, as the upper boundary of the events of the chosen file falls in the lost data on the &apos;Log contents&apos; tab.</translation>
    </message>
    <message>
        <source>Архивный файл не обновлен, т.к. верхняя граница событий на вкладке &apos;Содержимое журнала&apos; попала в область потеренных событий указанного файла.</source>
        <translation>The archive file was not updated, as the upper boundary of the events on the &apos;Log contents&apos; tab fell in the lost events of the chosen file.</translation>
    </message>
    <message>
        <source>Архивный файл не обновлен, т.к. верхняя граница событий указанного файла попала в область потеренных событий на вкладке &apos;Содержимое журнала&apos;.</source>
        <translation>The archive file was not updated, as the upper boundary of the events of the chosen file fell in the lost events on the &apos;Log contents&apos; tab.</translation>
    </message>
    <message>
        <source>Архивный файл не обновлен, т.к. все события  на вкладке &apos;Содержимое журнала&apos; содержатся в указанном файле.</source>
        <translation>The archive file was not updated, as all the events  on the &apos;Log contents&apos; tab are in the chosen file.</translation>
    </message>
    <message>
        <source>Архивный файл не обновлен, т.к. нижняя граница событий на вкладке &apos;Содержимое журнала&apos; попала в область потеренных событий указанного файла.</source>
        <translation>The archive file was not updated, as the lower boundary of the events on the &apos;Log contents&apos; tab fell in the lost events of the chosen file.</translation>
    </message>
    <message>
        <source>Архивный файл не обновлен, т.к. нижняя граница событий указанного файла попала в область потеренных событий на вкладке &apos;Содержимое журнала&apos;.</source>
        <translation>The archive file was not updated, as the lower boundary of the events of the chosen file fell in the lost events on the &apos;Log contents&apos; tab.</translation>
    </message>
    <message>
        <source>Архивный файл не обновлен, т.к. верхняя граница событий на вкладке &apos;Содержимое журнала&apos; в область потеренных событий указанного файла.</source>
        <translation>The archive file was not updated, as the upper boundary of the events on the &apos;Log contents&apos; tab is in the lost events of the chosen file.</translation>
    </message>
    <message>
        <source>Архивный файл не обновлен, т.к. нижняя граница событий на вкладке &apos;Содержимое журнала&apos; в область потеренных событий указанного файла.</source>
        <translation>The archive file was not updated, as the lower boundary of the events on the &apos;Log contents&apos; tab is in the lost events of the chosen file.</translation>
    </message>
    <message>
        <source>Архивный файл не обновлен, т.к. нижняя граница указанного файла попадает в область потеренных событий на вкладке &apos;Содержимое журнала&apos;.</source>
        <translation>The archive file was not updated, as the lower boundary of the chosen file falls in the lost events on the &apos;Log contents&apos; tab.</translation>
    </message>
    <message>
        <source>Архивный файл не обновлен, т.к. и верхняя и нижняя границы событий на вкладке &apos;Содержимое журнала&apos; попадают в область потеренных событий  указанного файла.</source>
        <translation>The archive file was not updated, as both the upper and the lower boundaries of the events on the &apos;Log contents&apos; tab fall in the lost events  of the chosen file.</translation>
    </message>
    <message>
        <source>Архивный файл не обновлен, т.к. и верхняя и нижняя границы указанного файла попадают в область потеренных событий на вкладке &apos;Содержимое журнала&apos;.</source>
        <translation>The archive file was not updated, as both the upper and the lower boundaries of the chosen file fall in the lost events on the &apos;Log contents&apos; tab.</translation>
    </message>
    <message>
        <source>Архивный файл не обновлен, т.к. верхняя граница указанного файла попадает в область потеренных событий на вкладке &apos;Содержимое журнала&apos;.</source>
        <translation>The archive file was not updated, as the upper boundary of the chosen file falls in the lost events on the &apos;Log contents&apos; tab.</translation>
    </message>
    <message>
        <source>Вкладка &apos;Содержимое журнала&apos; пустая. Синхронизация событий невозможна.</source>
        <translation>The &apos;Log contents&apos; tab is empty. The events cannot be synchronised.</translation>
    </message>
    <message>
        <source>Синхронизация событий невозможна: у строки %1 вкладки &apos;Содержимое журнала&apos; («%2») нет даты и времени. Первая и последняя строки таблицы должны быть событиями; откройте или считайте такой журнал и повторите синхронизацию.</source>
        <translation>The events cannot be synchronised: row %1 of the &apos;Log contents&apos; tab (&quot;%2&quot;) has no date and time. The first and the last rows of the table must be events; open or read such a log and synchronise again.</translation>
    </message>
    <message>
        <source>Синхронизация событий невозможна, т.к. события на вкладке &apos;Содержимое журнала&apos; не в хронологическом порядке.</source>
        <translation>The events cannot be synchronised, as the events on the &apos;Log contents&apos; tab are not in chronological order.</translation>
    </message>
    <message>
        <source>Синхронизация событий невозможна: файл «%1» поврежден или не является журналом событий (%2). Архив не изменен; выберите другой файл.</source>
        <translation>The events cannot be synchronised: the file &quot;%1&quot; is damaged or is not an event log (%2). The archive is unchanged; choose another file.</translation>
    </message>
    <message>
        <source>в нем меньше двух строк</source>
        <translation>it has fewer than two lines</translation>
    </message>
    <message>
        <source>строка 2 короче 9 символов</source>
        <translation>line 2 is shorter than 9 characters</translation>
    </message>
    <message>
        <source>Синхронизация событий невозможна, т.к. указанный файл не соответствует программе!</source>
        <translation>The events cannot be synchronised, as the chosen file does not belong to this program!</translation>
    </message>
    <message>
        <source>строка 1 «%1» не является числом событий</source>
        <translation>line 1 &quot;%1&quot; is not a number of events</translation>
    </message>
    <message>
        <source>в строке 1 указано событий: %1</source>
        <translation>line 1 gives %1 events</translation>
    </message>
    <message>
        <source>строка %1 («%2») короче 8 символов, в ней нет даты события</source>
        <translation>line %1 (&quot;%2&quot;) is shorter than 8 characters and holds no event date</translation>
    </message>
    <message>
        <source>в строке 1 объявлено событий: %1, а строк событий в файле: %2</source>
        <translation>events announced in line 1: %1, event lines in the file: %2</translation>
    </message>
    <message>
        <source>в нем только отметки о разрыве, нет ни одного события</source>
        <translation>it holds only marker rows and not a single event</translation>
    </message>
    <message>
        <source>в строке %1 («%2») нет даты и времени вида ДД.ММ.ГГ*ЧЧ:ММ:СС</source>
        <translation>line %1 (&quot;%2&quot;) has no date and time of the form DD.MM.YY*HH:MM:SS</translation>
    </message>
    <message>
        <source>Синхронизация событий невозможна, т.к. события указанного файла не в хронологическом порядке.</source>
        <translation>The events cannot be synchronised, as the events of the chosen file are not in chronological order.</translation>
    </message>
    <message>
        <source>Синхронизация событий невозможна: в первой строке указанного файла «%1» объявлено событий: %2, а строк событий в нем: %3. Архив не взял бы последние %4 из них, и они были бы потеряны. Ничего не записано. Если это события, исправьте число в первой строке файла на %3 (если нет - удалите лишние строки) и повторите синхронизацию.</source>
        <translation>The events cannot be synchronised: the first line of the chosen file &quot;%1&quot; announces %2 events, and it has %3 event lines. The archive would not take the last %4 of them, and they would be lost. Nothing is written. If they are events, change the number in the file&apos;s first line to %3 (if not, delete the extra lines) and synchronise again.</translation>
    </message>
</context>
<context>
    <name>TextReport</name>
    <message>
        <source>Отчет «%1» не составлен: первая строка журнала не содержит числа событий.</source>
        <translation>Report &quot;%1&quot; not made: the log&apos;s first line holds no number of events.</translation>
    </message>
    <message>
        <source>Отчет «%1» не составлен: в журнале объявлено событий: %2, а строк событий: %3.</source>
        <translation>Report &quot;%1&quot; not made: events announced in the log: %2, event lines: %3.</translation>
    </message>
</context>
<context>
    <name>TopBars</name>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
</context>
<context>
    <name>WindowsError</name>
    <message>
        <source>ошибка Windows %1</source>
        <translation>Windows error %1</translation>
    </message>
</context>
<context>
    <name>WireTrace</name>
    <message>
        <source>строка %1: ожидается «время &lt; байты» или «время &gt; байты»</source>
        <translation>line %1: &quot;time &lt; bytes&quot; or &quot;time &gt; bytes&quot; expected</translation>
    </message>
    <message>
        <source>строка %1: «%2» не байт в шестнадцатеричном виде</source>
        <translation>line %1: &quot;%2&quot; is not a byte in hexadecimal</translation>
    </message>
    <message>
        <source>Не удалось создать файл обмена %1: %2.</source>
        <translation>Could not create the exchange file %1: %2.</translation>
    </message>
</context>
<context>
    <name>XlsxExport</name>
    <message>
        <source>Не удается записать файл «%1»: %2.</source>
        <translation>Cannot write the file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>в строке %1 текст ячейки длиннее %2 знаков, а больше ячейка Excel не вмещает. Экспортируйте журнал в CSV</source>
        <translation>a cell of row %1 holds more than %2 characters, more than an Excel cell can hold. Export the log as CSV</translation>
    </message>
</context>
</TS>
