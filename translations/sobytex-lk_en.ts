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
</TS>
